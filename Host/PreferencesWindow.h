#pragma once
// The preferences window: the phone carrier, whose pictograms every tool shows, and one page
// for each tool, which the tool fills between PrefStart and PrefEnd.

#include <vector>

#include "Platform/HIToolbox/MacWindows.h"

class PreferencesWindow {
public:
    static constexpr UInt32 kCarrierCommand = 'Carr';
    // Page buttons send kFirstPageCommand + the page's number.
    static constexpr UInt32 kFirstPageCommand = 'Pg\0\0';

    // Hidden, with the carrier set (-1 for none) chosen and one page button per label.
    PreferencesWindow(int carrierSet, const std::vector<CFStringRef>& pageLabels);
    ~PreferencesWindow();
    PreferencesWindow(const PreferencesWindow&) = delete;
    PreferencesWindow& operator=(const PreferencesWindow&) = delete;

    WindowRef window() const { return window_; }
    // A tool's view goes on its page, below the buttons; null leaves the page empty.
    void setPageView(std::size_t page, HIViewRef view);
    void showPage(std::size_t page);
    std::size_t page() const { return page_; }

    // The carrier set the pop-up button shows, -1 for none.
    int chosenSet() const;
    HIViewRef carrierPopup() const { return carrier_; }
    HIViewRef pageButton(std::size_t page) const { return buttons_.at(page); }

private:
    WindowRef window_ = nullptr;
    HIViewRef carrier_ = nullptr;
    std::vector<HIViewRef> buttons_;
    std::vector<HIViewRef> views_;
    std::size_t page_ = 0;
};

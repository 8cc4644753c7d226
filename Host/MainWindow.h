#pragma once
// The host's main window: the active tool's toolbar above, the browser of the loaded tools on
// the left, the active tool's content view in the main pane beside it, and the status line
// with the phone's indicators and the busy indicator along the bottom. The title names the active
// tool and carries the modified mark while the tool has unsaved changes.

#include <memory>
#include <vector>

#include "Host/ChasingArrows.h"
#include "Host/PaneBackground.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "Platform/HIToolbox/MacWindows.h"

class MainWindow {
public:
    // Browser buttons send kFirstToolCommand + the tool's place in the browser.
    static constexpr UInt32 kFirstToolCommand = 'Tl\0\0';
    static constexpr UInt32 kBrowseCommand = 'Brow';
    // A tool's menu items for its toolbar: show or hide it, customize it.
    static constexpr UInt32 kToolbarCommand = 'Tbsh';
    static constexpr UInt32 kCustomizeToolbarCommand = 'Tcfg';

    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    WindowRef window() const { return window_; }
    void show();

    // One button per tool, in browser order; `active` is marked.
    void setTools(const std::vector<CFStringRef>& labels);
    void markActiveTool(std::size_t active);
    HIViewRef toolButton(std::size_t index) const { return buttons_.at(index); }

    // The tool's content view fills the main pane while it is there; null leaves it empty.
    void placeContentView(HIViewRef view);
    void removeContentView(HIViewRef view);
    HIViewRef contentPane() const { return contentPane_; }
    // The toolbar shown above the content; null takes it away.
    void setToolbar(HIToolbarRef toolbar);
    // Both do nothing while the window has no toolbar.
    void toggleToolbar();
    void customizeToolbar();

    void setBrowserVisible(bool visible);
    bool browserVisible() const { return browserVisible_; }
    HIViewRef browser() const { return browser_; }

    // Null clears the status line.
    void setStatusText(CFStringRef text);
    ChasingArrows& chasingArrows() { return *arrows_; }
    // The status line's indicators of the phone: communicating with it, and charging.
    void setPhoneIndicators(bool comming, bool charging);
    HIViewRef commingIndicator() const { return comming_; }
    HIViewRef chargingIndicator() const { return charging_; }
    // The window's title: the tool's label, with the modified mark in front while `modified`.
    void setTitle(CFStringRef toolLabel, bool modified);
    HIViewRef statusLine() const { return statusLine_; }

private:
    void layOut();

    WindowRef window_ = nullptr;
    HIViewRef browser_ = nullptr;
    HIViewRef contentPane_ = nullptr;
    HIViewRef statusBand_ = nullptr;
    HIViewRef statusLine_ = nullptr;
    HIViewRef comming_ = nullptr;
    HIViewRef charging_ = nullptr;
    std::unique_ptr<ChasingArrows> arrows_;
    std::unique_ptr<PaneBackground> browserBackground_;
    std::unique_ptr<PaneBackground> statusBackground_;
    std::vector<HIViewRef> buttons_;
    HIViewRef placed_ = nullptr;
    bool browserVisible_ = true;
};

#pragma once
// The menu bar: the host's application menu and its Tools menu, then the menus of the active
// tool's menu bar.

#include <vector>

#include "Platform/HIToolbox/Menus.h"

class HostMenus {
public:
    static constexpr MenuID kApplicationMenuID = 128;
    static constexpr MenuID kToolsMenuID = 129;
    static constexpr UInt32 kHelpCommand = 'help';

    HostMenus();
    ~HostMenus();
    HostMenus(const HostMenus&) = delete;
    HostMenus& operator=(const HostMenus&) = delete;

    // One item per tool, in browser order, each sending the browser button's command; the
    // first nine have Command-1 to Command-9. `active` is checked.
    void setTools(const std::vector<CFStringRef>& labels, UInt32 firstCommand);
    void checkActiveTool(std::size_t active);
    // Makes the bar the host's menus followed by those of the tool's menu-bar list (null for
    // none), which the tool keeps alive while it is initialized.
    void install(Handle toolMenuBar);

    MenuRef applicationMenu() const { return application_; }
    MenuRef toolsMenu() const { return tools_; }

private:
    MenuRef application_ = nullptr;
    MenuRef tools_ = nullptr;
};

#pragma once
// Window toolbars: a toolbar is a counted HIObject of kHIToolbarClassID holding items, each an
// HIObject of kHIToolbarItemClassID that programs may subclass. The toolbar asks its delegate
// for items through events sent to its own event target (class kEventClassToolbar): the
// default and the allowed identifiers (kEventParamMutableArray, a CFMutableArray to fill), an
// item for an identifier (kEventParamToolbarItemIdentifier and the optional
// kEventParamToolbarItemConfigData; the handler answers a new item in kEventParamToolbarItem,
// whose reference the toolbar takes over), and it tells of each item added and removed (the
// item and kEventParamIndex). The standard items (separator, space, flexible space, customize)
// are made by the toolbar itself when no handler makes them.
//
// Items learn of their changes (image, label, help text, command, enabled state) through events
// of class kEventClassToolbarItem sent to themselves. When a toolbar shows in a window, each item
// is asked once for its own view (kEventToolbarItemCreateCustomView, answered in
// kEventParamControlRef, whose reference the toolbar takes over); an item without one shows its
// image and label. Choosing an item sends it kEventToolbarItemPerformAction, whose standard
// handling sends the item's command, if it has one, to the toolbar's window (to the user focus
// with kHIToolbarItemSendCmdToUserFocus).
//
// A toolbar's items are made on first need: from the configuration it saved in the
// application's preferences under its identifier, with kHIToolbarAutoSavesConfig, else from
// the delegate's default identifiers. With that attribute every change of the items, the
// display mode, the size or whether it shows in its window is saved there again
// (CFPreferencesAppSynchronize writes it out), and so is what each item answers to
// kEventToolbarItemGetPersistentData (a property list in kEventParamToolbarItemConfigData),
// again whenever the item says it changed (HIToolbarItemConfigDataChanged); the saved data comes
// back to the delegate in kEventParamToolbarItemConfigData when the item is made again.
//
// A drag that comes over a toolbar in a window asks the delegate for an item made from it
// (kEventToolbarCreateItemFromDrag with kEventParamDragRef); when the delegate makes one, the
// drag may be dropped on the toolbar, and the item goes in where it is dropped.
//
// Where this platform does less: a toolbar shows in one window at a time, and attaching it to
// another window takes it from the first.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/HIToolbox/HIToolbox.h"

// The image and icon types of the drawing and icon managers, named here so items can hold them.
struct CGImage;
typedef CGImage* CGImageRef;
namespace qvplat {
class Icon;
}  // namespace qvplat
typedef qvplat::Icon* IconRef;

#define kHIToolbarClassID CFSTR("com.apple.hitoolbar")
#define kHIToolbarItemClassID CFSTR("com.apple.hitoolbaritem")

// Toolbar attributes.
enum : OptionBits {
    kHIToolbarNoAttributes = 0,
    kHIToolbarAutoSavesConfig = 1 << 0,
    kHIToolbarIsConfigurable = 1 << 1,
    kHIToolbarValidAttrs = kHIToolbarAutoSavesConfig | kHIToolbarIsConfigurable,
};

typedef UInt32 HIToolbarDisplayMode;
enum : HIToolbarDisplayMode {
    kHIToolbarDisplayModeDefault = 0,
    kHIToolbarDisplayModeIconAndLabel = 1,
    kHIToolbarDisplayModeIconOnly = 2,
    kHIToolbarDisplayModeLabelOnly = 3,
};

typedef UInt32 HIToolbarDisplaySize;
enum : HIToolbarDisplaySize {
    kHIToolbarDisplaySizeDefault = 0,
    kHIToolbarDisplaySizeNormal = 1,
    kHIToolbarDisplaySizeSmall = 2,
};

// Item attributes.
enum : OptionBits {
    kHIToolbarItemNoAttributes = 0,
    kHIToolbarItemAllowDuplicates = 1 << 0,
    kHIToolbarItemCantBeRemoved = 1 << 1,
    kHIToolbarItemAnchoredLeft = 1 << 2,
    kHIToolbarItemIsSeparator = 1 << 3,
    kHIToolbarItemSendCmdToUserFocus = 1 << 4,
    kHIToolbarItemLabelDisabled = 1 << 5,
    kHIToolbarItemDisabled = 1 << 6,
    kHIToolbarItemSelected = 1 << 7,
    kHIToolbarItemValidAttrs = 0xFF,
};

// The standard items' identifiers.
#define kHIToolbarSeparatorIdentifier CFSTR("com.apple.hitoolbox.toolbar.separator")
#define kHIToolbarSpaceIdentifier CFSTR("com.apple.hitoolbox.toolbar.space")
#define kHIToolbarFlexibleSpaceIdentifier CFSTR("com.apple.hitoolbox.toolbar.flexiblespace")
#define kHIToolbarCustomizeIdentifier CFSTR("com.apple.hitoolbox.toolbar.customize")

// Commands a window's standard handler answers for its toolbar; the customize item sends
// kHICommandCustomizeToolbar.
enum : UInt32 {
    kHICommandCustomizeToolbar = 'tcfg',
    kHICommandShowToolbar = 'tbsh',
    kHICommandHideToolbar = 'tbhd',
    kHICommandToggleToolbar = 'tbtg',
};

// Toolbars and items are HIObjects: these name their event targets and ask their class as the
// HIObject calls do.
EventTargetRef HIObjectGetEventTarget(HIToolbarRef toolbar);
EventTargetRef HIObjectGetEventTarget(HIToolbarItemRef item);
Boolean HIObjectIsOfClass(HIToolbarItemRef item, CFStringRef classID);

// Toolbars. The identifier names the toolbar's saved configuration.
OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* outToolbar);
OSStatus HIToolbarCopyIdentifier(HIToolbarRef toolbar, CFStringRef* outIdentifier);
// The oldest toolbar alive with the identifier, borrowed: how the host application reaches the
// toolbar a tool has made for its main window. paramErr when there is none.
OSStatus HIToolbarFindByIdentifier(CFStringRef identifier, HIToolbarRef* outToolbar);
OSStatus HIToolbarGetAttributes(HIToolbarRef toolbar, OptionBits* outAttributes);
OSStatus HIToolbarChangeAttributes(HIToolbarRef toolbar, OptionBits attrsToSet,
                                   OptionBits attrsToClear);
// kHIToolbarDisplayModeDefault and kHIToolbarDisplaySizeDefault stand for icon and label at the
// normal size; a change sends kEventToolbarDisplayModeChanged (kEventToolbarDisplaySizeChanged)
// to the toolbar.
OSStatus HIToolbarGetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode* outDisplayMode);
OSStatus HIToolbarSetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode displayMode);
OSStatus HIToolbarGetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize* outSize);
OSStatus HIToolbarSetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize size);
// A new array of the items in order; the caller releases it.
OSStatus HIToolbarCopyItems(HIToolbarRef toolbar, CFArrayRef* outItems);
// Asks the delegate, as the toolbar does, for a new item the caller owns.
OSStatus HIToolbarCreateItemWithIdentifier(HIToolbarRef toolbar, CFStringRef identifier,
                                           CFTypeRef configData, HIToolbarItemRef* outItem);
// The toolbar keeps a reference of its own; an index past the end appends.
OSStatus HIToolbarInsertItemAtIndex(HIToolbarRef toolbar, HIToolbarItemRef item, CFIndex index);
OSStatus HIToolbarAppendItem(HIToolbarRef toolbar, HIToolbarItemRef item);
OSStatus HIToolbarRemoveItemAtIndex(HIToolbarRef toolbar, CFIndex index);

// Items. The identifier is fixed when the item is made.
OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits options, HIToolbarItemRef* outItem);
OSStatus HIToolbarItemCopyIdentifier(HIToolbarItemRef item, CFStringRef* outIdentifier);
OSStatus HIToolbarItemGetAttributes(HIToolbarItemRef item, OptionBits* outAttributes);
OSStatus HIToolbarItemChangeAttributes(HIToolbarItemRef item, OptionBits attrsToSet,
                                       OptionBits attrsToClear);
OSStatus HIToolbarItemSetLabel(HIToolbarItemRef item, CFStringRef label);
OSStatus HIToolbarItemCopyLabel(HIToolbarItemRef item, CFStringRef* outLabel);
OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef item, CFStringRef shortText,
                                  CFStringRef longText);
OSStatus HIToolbarItemCopyHelpText(HIToolbarItemRef item, CFStringRef* outShortText,
                                   CFStringRef* outLongText);
OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef item, MenuCommand commandID);
OSStatus HIToolbarItemGetCommandID(HIToolbarItemRef item, MenuCommand* outCommandID);
// The item keeps a reference to the icon or image it shows; setting one drops the other.
OSStatus HIToolbarItemSetIconRef(HIToolbarItemRef item, IconRef icon);
OSStatus HIToolbarItemSetImage(HIToolbarItemRef item, CGImageRef image);
OSStatus HIToolbarItemCopyImage(HIToolbarItemRef item, CGImageRef* outImage);
// Null for an item in no toolbar.
HIToolbarRef HIToolbarItemGetToolbar(HIToolbarItemRef item);
Boolean HIToolbarItemIsEnabled(HIToolbarItemRef item);
OSStatus HIToolbarItemSetEnabled(HIToolbarItemRef item, Boolean enabled);
// The item's persistent data changed: its toolbar saves its configuration again.
OSStatus HIToolbarItemConfigDataChanged(HIToolbarItemRef item);

// The window's toolbar. Attaching one leaves it hidden, unless it saves its configuration and
// showed when it was last shown or hidden; the window keeps a reference to it. A
// shown toolbar lies between the title bar and the content, which keeps its size as the
// structure grows downwards; its view, of kind 'tbar', is a subview of the window's root with
// one view for each item. The window's standard handler shows and hides it for
// kEventWindowToolbarSwitchMode (with the command key it steps to the next display mode
// instead) and for the toolbar commands above, and starts the customization sheet of a
// configurable toolbar for kHICommandCustomizeToolbar.
OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar);
// Borrowed; null when the window has none.
OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar);
// Completed at once whether animated or not.
OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean animate);
Boolean IsWindowToolbarVisible(WindowRef window);

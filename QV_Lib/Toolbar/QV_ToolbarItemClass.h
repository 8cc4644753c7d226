#pragma once
// What the framework's own toolbar item classes share: the initialization event their factories
// make and their class handlers read, the construct event's new item, and a view held to one
// size.

#include "Platform/HIToolbox/HIToolbar.h"

// The parameters of the initialization event beyond the platform's identifier and attributes.
enum : EventParamName {
    kQVToolbarItemLabelParam = 'labl',
    kQVToolbarItemHelpParam = 'help',
};

// An initialization event with the identifier, no attributes, and the label and help text when
// they are given; null when it cannot be made. The caller releases it.
EventRef QV_CreateToolbarItemInitEvent(CFStringRef identifier, CFStringRef label,
                                       CFStringRef helpText);
// Gives the item the label and help text the initialization event carries.
void QV_SetToolbarItemTexts(HIToolbarItemRef item, EventRef initEvent);
// The item being constructed ('hioi' of the construct event).
OSStatus QV_GetConstructedToolbarItem(EventRef construct, HIToolbarItemRef* outItem);
// Makes the view answer its size constraints with the size as both the smallest and the
// largest; the size is read at each answer, so it is a constant that outlives the view.
void QV_FixToolbarViewSize(HIViewRef view, const CGSize& size);

#pragma once
// The event manager's codes: event classes and kinds, parameter names and types, and the
// standard command IDs, with the platform's documented values.

#include "Platform/CoreFoundation/MacTypes.h"

// Event classes.
enum : OSType {
    kEventClassMouse = 'mous',
    kEventClassKeyboard = 'keyb',
    kEventClassTextInput = 'text',
    kEventClassApplication = 'appl',
    kEventClassMenu = 'menu',
    kEventClassWindow = 'wind',
    kEventClassControl = 'cntl',
    kEventClassCommand = 'cmds',
    kEventClassService = 'serv',
    kEventClassToolbar = 'tbar',
    kEventClassToolbarItem = 'tbit',
    kEventClassHIObject = 'hiob',
};

// Kinds of kEventClassCommand.
enum : UInt32 {
    kEventCommandProcess = 1,
    kEventCommandUpdateStatus = 2,
};

// Kinds of kEventClassMouse.
enum : UInt32 {
    kEventMouseDown = 1,
    kEventMouseUp = 2,
    kEventMouseMoved = 5,
    kEventMouseDragged = 6,
    kEventMouseEntered = 8,
    kEventMouseExited = 9,
    kEventMouseWheelMoved = 10,
};

// Kinds of kEventClassKeyboard.
enum : UInt32 {
    kEventRawKeyDown = 1,
    kEventRawKeyRepeat = 2,
    kEventRawKeyUp = 3,
    kEventRawKeyModifiersChanged = 4,
};

// Kinds of kEventClassTextInput.
enum : UInt32 {
    kEventTextInputUpdateActiveInputArea = 1,
    kEventTextInputUnicodeForKeyEvent = 2,
    kEventTextInputOffsetToPos = 3,
    kEventTextInputPosToOffset = 4,
    kEventTextInputGetSelectedText = 6,
    kEventTextInputUnicodeText = 7,
};

// Kinds of kEventClassApplication.
enum : UInt32 {
    kEventAppActivated = 1,
    kEventAppDeactivated = 2,
    kEventAppQuit = 3,
};

// Kinds of kEventClassService.
enum : UInt32 {
    kEventServiceCopy = 1,
    kEventServicePaste = 2,
    kEventServiceGetTypes = 3,
    kEventServicePerform = 4,
};

// Kinds of kEventClassWindow.
enum : UInt32 {
    kEventWindowUpdate = 1,
    kEventWindowDrawContent = 2,
    kEventWindowActivated = 5,
    kEventWindowDeactivated = 6,
    kEventWindowShown = 24,
    kEventWindowHidden = 25,
    kEventWindowBoundsChanging = 26,
    kEventWindowBoundsChanged = 27,
    kEventWindowCursorChange = 40,
    kEventWindowCollapse = 66,
    kEventWindowClose = 72,
    kEventWindowClosed = 73,
    kEventWindowZoom = 76,
    kEventWindowCollapsing = 86,
    kEventWindowToolbarSwitchMode = 150,
    kEventWindowFocusRelinquish = 201,
    kEventWindowDrawerOpening = 220,
    kEventWindowDrawerOpened = 221,
    kEventWindowDrawerClosing = 222,
    kEventWindowDrawerClosed = 223,
};

// Kinds of kEventClassControl.
enum : UInt32 {
    kEventControlHit = 1,
    kEventControlHitTest = 3,
    kEventControlDraw = 4,
    kEventControlSetFocusPart = 7,
    kEventControlGetFocusPart = 8,
    kEventControlActivate = 9,
    kEventControlDeactivate = 10,
    kEventControlSetCursor = 11,
    kEventControlClick = 13,
    kEventControlDragEnter = 18,
    kEventControlDragWithin = 19,
    kEventControlDragLeave = 20,
    kEventControlDragReceive = 21,
    kEventControlTrackingAreaEntered = 23,
    kEventControlTrackingAreaExited = 24,
    kEventControlTrack = 51,
    kEventControlGetPartRegion = 101,
    kEventControlSetData = 103,
    kEventControlGetData = 104,
    kEventControlGetSizeConstraints = 105,
    kEventControlValueFieldChanged = 151,
    kEventControlAddedSubControl = 152,
    kEventControlBoundsChanged = 154,
    kEventControlVisibilityChanged = 157,
    kEventControlTitleChanged = 158,
    kEventControlOwningWindowChanged = 159,
    kEventControlHiliteChanged = 160,
    kEventControlEnabledStateChanged = 161,
    kEventControlInitialize = 1000,
    kEventControlDispose = 1001,
    kEventControlGetOptimalBounds = 1003,
};

// Kinds of kEventClassToolbar.
enum : UInt32 {
    kEventToolbarGetDefaultIdentifiers = 1,
    kEventToolbarGetAllowedIdentifiers = 2,
    kEventToolbarCreateItemWithIdentifier = 3,
    kEventToolbarCreateItemFromDrag = 4,
    kEventToolbarItemAdded = 5,
    kEventToolbarItemRemoved = 6,
    kEventToolbarDisplayModeChanged = 7,
    kEventToolbarDisplaySizeChanged = 8,
};

// Kinds of kEventClassToolbarItem.
enum : UInt32 {
    kEventToolbarItemImageChanged = 1,
    kEventToolbarItemLabelChanged = 2,
    kEventToolbarItemHelpTextChanged = 3,
    kEventToolbarItemCommandIDChanged = 4,
    kEventToolbarItemGetPersistentData = 5,
    kEventToolbarItemCreateCustomView = 6,
    kEventToolbarItemEnabledStateChanged = 7,
    kEventToolbarItemPerformAction = 8,
};

// Kinds of kEventClassHIObject.
enum : UInt32 {
    kEventHIObjectConstruct = 1,
    kEventHIObjectInitialize = 2,
    kEventHIObjectDestruct = 3,
    kEventHIObjectIsEqual = 4,
    kEventHIObjectPrintDebugInfo = 5,
};

// kEventParamMouseWheelAxis.
typedef UInt16 EventMouseWheelAxis;
enum : EventMouseWheelAxis {
    kEventMouseWheelAxisX = 0,
    kEventMouseWheelAxisY = 1,
};

// The keys' bits in kEventParamKeyModifiers.
enum : UInt32 {
    cmdKey = 1 << 8,
    shiftKey = 1 << 9,
    alphaLock = 1 << 10,
    optionKey = 1 << 11,
    controlKey = 1 << 12,
};

// The characters the keys that move type.
enum : UniChar {
    kPageUpCharCode = 0x0B,
    kPageDownCharCode = 0x0C,
    kLeftArrowCharCode = 0x1C,
    kRightArrowCharCode = 0x1D,
    kUpArrowCharCode = 0x1E,
    kDownArrowCharCode = 0x1F,
};

// Parameter names.
enum : OSType {
    kEventParamDirectObject = '----',
    kEventParamPostTarget = 'ptrg',
    kEventParamEventRef = 'evnt',
    kEventParamAttributes = 'attr',
    kEventParamWindowRef = 'wind',
    kEventParamControlRef = 'ctrl',
    kEventParamMenuRef = 'menu',
    kEventParamMouseLocation = 'mloc',
    kEventParamWindowMouseLocation = 'wmou',
    kEventParamMouseButton = 'mbtn',
    kEventParamClickCount = 'ccnt',
    kEventParamMouseTrackingRef = 'mtrf',
    kEventParamMouseWheelAxis = 'mwax',
    kEventParamMouseWheelDelta = 'mwdl',
    kEventParamHIViewTrackingArea = 'ctra',
    kEventParamKeyModifiers = 'kmod',
    kEventParamKeyCode = 'kcod',
    kEventParamKeyMacCharCodes = 'kchr',
    kEventParamKeyUnicodes = 'kuni',
    kEventParamTextInputSendText = 'tstx',
    kEventParamTextInputSendKeyboardEvent = 'tske',
    kEventParamTextInputSendFixLen = 'tsfx',
    kEventParamTextInputSendHiliteRng = 'tshi',
    kEventParamTextInputSendUpdateRng = 'tsup',
    kEventParamRgnHandle = 'rgnh',
    kEventParamCGContextRef = 'cntx',
    kEventParamGrafPort = 'grfp',
    kEventParamDragRef = 'drag',
    kEventParamControlPart = 'cprt',
    kEventParamControlRegion = 'crgn',
    kEventParamControlDataTag = 'cdtg',
    kEventParamControlDataBuffer = 'cdbf',
    kEventParamControlDataBufferSize = 'cdbs',
    kEventParamControlFeatures = 'cftr',
    kEventParamControlOptimalBounds = 'cobn',
    kEventParamControlOptimalBaselineOffset = 'cobo',
    kEventParamControlPreviousPart = 'copc',
    kEventParamControlCurrentPart = 'cnpc',
    kEventParamControlSubControl = 'csub',
    kEventParamControlOriginalOwningWindow = 'coow',
    kEventParamControlCurrentOwningWindow = 'ccow',
    kEventParamControlFocusEverywhere = 'cfev',
    kEventParamControlWouldAcceptDrop = 'cldg',
    kEventParamMinimumSize = 'mnsz',
    kEventParamMaximumSize = 'mxsz',
    kEventParamOriginalBounds = 'orct',
    kEventParamPreviousBounds = 'prct',
    kEventParamCurrentBounds = 'crct',
    kEventParamHIObjectInstance = 'hioi',
    kEventParamToolbar = 'tbar',
    kEventParamToolbarItem = 'tbit',
    kEventParamToolbarItemIdentifier = 'tbii',
    kEventParamToolbarItemConfigData = 'tbid',
    kEventParamMutableArray = 'marr',
    kEventParamIndex = 'indx',
};

// Parameter types.
enum : OSType {
    typeWildCard = '****',
    typeNull = 'null',
    typeBoolean = 'bool',
    typeSInt16 = 'shor',
    typeUInt16 = 'ushr',
    typeSInt32 = 'long',
    typeUInt32 = 'magn',
    typeSInt64 = 'comp',
    typeUInt64 = 'ucom',
    typeIEEE32BitFloatingPoint = 'sing',
    typeIEEE64BitFloatingPoint = 'doub',
    typeType = 'type',
    typeEnumeration = 'enum',
    typeChar = 'TEXT',
    typeUnicodeText = 'utxt',
    typeUTF8Text = 'utf8',
    typeData = 'tdta',
    typeVoidPtr = 'void',
    typePtr = 'ptr ',
    typeQDPoint = 'QDpt',
    typeQDRectangle = 'qdrt',
    typeQDRgnHandle = 'rgnh',
    typeHIPoint = 'hipt',
    typeHISize = 'hisz',
    typeHIRect = 'hirc',
    typeCGContextRef = 'cntx',
    typeGrafPtr = 'grfp',
    typeHICommand = 'hcmd',
    typeMenuCommand = 'mcmd',
    typeWindowRef = 'wind',
    typeControlRef = 'ctrl',
    typeMenuRef = 'menu',
    typeDragRef = 'drag',
    typeHIObjectRef = 'hiob',
    typeTextRangeArray = 'tray',
    typeHIToolbarRef = 'tbar',
    typeHIToolbarItemRef = 'tbit',
    typeControlPartCode = 'cprt',
    typeMouseButton = 'mbtn',
    typeMouseTrackingRef = 'mtrf',
    typeMouseWheelAxis = 'mwax',
    typeHIViewTrackingAreaRef = 'ctra',
    typeEventRef = 'evrf',
    typeEventTargetRef = 'etrg',
    typeCFTypeRef = 'cfty',
    typeCFStringRef = 'cfst',
    typeCFMutableStringRef = 'cfms',
    typeCFArrayRef = 'cfar',
    typeCFMutableArrayRef = 'cfma',
    typeCFDictionaryRef = 'cfdc',
    typeCFMutableDictionaryRef = 'cfmd',
    typeCFIndex = 'cfix',
};

// Standard command IDs.
enum : UInt32 {
    kHICommandOK = 'ok  ',
    kHICommandCancel = 'not!',
    kHICommandOther = 'othr',
    kHICommandQuit = 'quit',
    kHICommandUndo = 'undo',
    kHICommandRedo = 'redo',
    kHICommandCut = 'cut ',
    kHICommandCopy = 'copy',
    kHICommandPaste = 'past',
    kHICommandClear = 'clea',
    kHICommandSelectAll = 'sall',
    kHICommandHide = 'hide',
    kHICommandPreferences = 'pref',
    kHICommandAbout = 'abou',
    kHICommandNew = 'new ',
    kHICommandOpen = 'open',
    kHICommandClose = 'clos',
    kHICommandSave = 'save',
};

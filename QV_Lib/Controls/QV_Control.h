#pragma once
// The framework's wrapper of one platform control: it holds a reference to the control, finds
// it by control ID, and forwards state, data, properties, text, title and bounds to the
// platform. An operation that needs the control throws kQVControlMissingErr while none is
// held; one the platform refuses throws kQVControlDataErr (QV_Error, source file
// "QV_Lib/Controls/QV_Control").

#include <string>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"

enum : int {
    kQVControlMissingErr = -4100,
    kQVControlDataErr = -4101,
};

class QV_Control {
public:
    QV_Control() = default;
    // Holds the control, retained.
    explicit QV_Control(ControlRef control);
    // Lets the held control go, as SetControlRef does, while the platform still knows it.
    virtual ~QV_Control();

    QV_Control(const QV_Control&) = delete;
    QV_Control& operator=(const QV_Control&) = delete;

    // Lets the held control go, then holds and retains the new one (null holds nothing). A
    // control is released while someone else holds it too, and disposed of when this wrapper
    // held the last reference.
    void SetControlRef(ControlRef control);
    // The held control, null when none is.
    ControlRef GetControlRef() const { return mControl; }

    OSStatus SetDefaultButton(Boolean isDefault);
    OSStatus SetCancelButton(Boolean isCancel);

    virtual OSStatus Activate(Boolean activate);
    virtual Boolean IsActive();
    virtual OSStatus Enable(Boolean enable);
    virtual Boolean IsEnable();
    virtual OSStatus SetVisibility(Boolean visible, Boolean redraw);
    virtual Boolean IsVisible();
    virtual void SetData(SInt16 part, OSType tag, SInt32 size, const void* data);
    virtual void GetData(SInt16 part, OSType tag, SInt32 size, void* data, long* actualSize);
    virtual void SetProperty(OSType creator, OSType tag, UInt32 size, const void* data);
    // True when the property could not be read (the platform answered a status other than 0).
    virtual Boolean GetProperty(OSType creator, OSType tag, UInt32 size, void* data,
                                unsigned long* actualSize);
    // The edit text's text, Mac Japanese; a null text changes nothing.
    virtual void SetItemText(const char* text);
    // At most kMaxItemText bytes, cut between characters.
    virtual void GetItemText(std::string& text);
    // The small system font; the size is not used.
    virtual OSStatus SetFontSize(SInt16 size);
    // True, holding the control, when a view under `parent` has the ID; false and unchanged
    // otherwise.
    virtual Boolean GetControl(HIViewRef parent, const ControlID& id);

    // At most 255 bytes, cut between characters.
    void SetTitle(const char* title);
    void GetTitle(std::string& title);
    void SetBounds(Rect* bounds);
    void GetBounds(Rect* bounds);
    void SetMaximum(SInt32 maximum);
    SInt32 GetValue();

    static constexpr SInt32 kMaxItemText = 1024;

protected:
    // The held control; throws kQVControlMissingErr when there is none.
    ControlRef Control() const;

    ControlRef mControl = nullptr;

private:
    void LetGo();
};

// Wrappers of the standard controls that the dialogs bind. Each is a CControl, so binding one
// routes its messages through the object; these classes add only typed access to the
// control's own messages (UTF-8 text, through the wide messages). Called without a window they do
// nothing and return -1 (an index), 0 (a count) or empty text.
#pragma once

#include <string>

#include "framework/control.h"

namespace zendral {

class CStatic : public CControl {};

// A control whose text a person types: an edit control, or a combo box with an edit part.
//
// The program shows a figure in it with ShowFigure, and the field remembers that text: what the
// person typed over it can be told from what the program wrote, and put back.
class CTextField : public CControl {
public:
    // Replaces the field's text with `text`, the figure as the program writes it.
    virtual void ShowFigure(const std::string& text);
    // Whether the person has changed the text since the program last showed a figure: it was
    // edited (even back to the same text), or it differs from that figure, as when a combo box
    // puts a list item into its edit part on its own. So a field only passed through is not.
    bool IsEdited() const;
    // Puts back the figure last shown, and selects it: what Esc does to a figure being typed.
    void RevertToFigure();
    // The figure last shown.
    const std::string& Figure() const { return figure; }
    // Selects the whole text, so that the next key typed replaces it.
    void SelectAll() const;
    // At most `characters` can be typed or pasted (text set by the program is not cut).
    void LimitText(int characters) const;

protected:
    // The edit control that holds the typed text.
    virtual HWND EditWindow() const = 0;

private:
    std::string figure;
};

class CEdit : public CTextField {
protected:
    HWND EditWindow() const override { return Hwnd(); }
};

// A combo box; with an edit part (CBS_DROPDOWN, CBS_SIMPLE) that part is bound too, to an object
// of the box's own (EditPart), so that it answers MSAA by the box's name: the focus is in that
// part while the user types a figure.
class CComboBox : public CTextField {
public:
    void SetAccessibleName(std::string name) override;
    void SetAccessibleDescription(std::string description) override;

    int GetCount() const;
    int GetCurSel() const;
    // Selects list item `index` (and shows it in the edit part); -1 selects none.
    void SetCurSel(int index) const;
    // The text of list item `index`; empty for an index out of range.
    std::string GetLBText(int index) const;
    // The index of the list item whose text is exactly `text`, or -1.
    int FindExact(const std::string& text) const;
    // The first list item whose text starts with `text`, as the box's own search while typing
    // finds it (case aside), or -1; -1 for an empty text too.
    int FindPrefix(const std::string& text) const;
    bool IsDroppedDown() const;
    void ShowDropDown(bool show) const;

protected:
    void PreSubclassWindow() override;
    // The edit part (null for a drop-down list, which has none).
    HWND EditWindow() const override { return boundEditPart ? boundEditPart->Hwnd() : nullptr; }
    // The object that the edit part is bound to; a derived box may give one of its own kind.
    virtual CEdit& EditPart() { return editPart; }

private:
    CEdit editPart;
    CEdit* boundEditPart = nullptr;
};

class CTabCtrl : public CControl {
public:
    // Inserts a tab with text only (TCIF_TEXT); returns its index or -1.
    int InsertItem(int index, const std::string& text) const;
    int GetItemCount() const;
    int GetCurSel() const;
    // Selects a tab. Like the control's own message, this sends no TCN_SELCHANGE.
    int SetCurSel(int index) const;
};

// A tooltip window owned by another window. The object creates the window and destroys it
// with itself; when the owner is destroyed first, the system destroys the tooltip with it and
// the object lets go of it (WM_NCDESTROY).
//
// Its tools either show when the pointer rests over them (AddTool, the tooltip being told of
// the mouse through RelayEvent), or are tracked (AddTrackingTool): shown and hidden only by
// TrackActivate, at the point set by TrackPosition, for a tip that the program shows by itself.
// Like every tooltip the window never takes the focus nor activation, and the system announces
// it to screen readers when it shows.
class CToolTipCtrl : public CControl {
public:
    ~CToolTipCtrl() override;

    // Creates the tooltip as a pop-up window owned by `owner` (the system makes the top-level
    // window above it the owner), with the tooltip styles `styles` (TTS_*); false if it cannot
    // be made.
    bool Create(const CWnd& owner, DWORD styles = 0);
    // Adds tool `id` (an id, not a window handle: no tool flags) of `window` over `rect` of its
    // client area, showing `text`.
    bool AddTool(const CWnd& window, UINT id, const RECT& rect, const std::string& text) const;
    // Adds tool `id` of `window`, showing `text`, shown only by TrackActivate, at the screen point
    // of TrackPosition (a balloon's stem points at it; another tip has its top left corner
    // there). The pointer passes through it to the windows below (TTF_TRANSPARENT), so it covers
    // nothing that a click could reach.
    bool AddTrackingTool(const CWnd& window, UINT id, const std::string& text) const;
    // Removes tool `id` of `window` (hiding its tip if shown).
    void DelTool(const CWnd& window, UINT id) const;
    // The tool's text, also while it is shown (which then takes its new size).
    void UpdateTipText(const std::string& text, const CWnd& window, UINT id) const;
    // The text of tool `id` of `window` (see ToolTipText).
    std::string TipText(const CWnd& window, UINT id) const;
    // Lets the tooltip see a message meant for a tool's window (TTM_RELAYEVENT).
    void RelayEvent(MSG* message) const;

    // Where a tracked tool shows, in screen coordinates; a shown tip moves there.
    void TrackPosition(POINT screenPoint) const;
    // Shows (or hides) tracked tool `id` of `window`, without activating it.
    void TrackActivate(const CWnd& window, UINT id, bool shown) const;
    // Whether a tip is shown now.
    bool IsShown() const;
    // The size that tool `id` of `window` takes when shown, with its text as it is now.
    SIZE BubbleSize(const CWnd& window, UINT id) const;
    // Texts wider than `pixels` are broken into lines at blanks.
    void SetMaxTipWidth(int pixels) const;
    // A title in bold above the text, after icon `icon` (TTI_NONE, TTI_INFO, TTI_WARNING,
    // TTI_ERROR); an empty title shows none.
    void SetTitle(int icon, const std::string& title) const;
};

// The text of tool `id` of `toolWindow` in tooltip window `tooltip` of this process, whatever
// made it (at most INFOTIPSIZE - 1 characters, all that a tooltip keeps); empty when there is
// none.
std::string ToolTipText(HWND tooltip, HWND toolWindow, UINT_PTR id);

}  // namespace zendral

// Modal dialogs, whatever the backend: a top-level window with owner-drawn buttons above a
// disabled owner, run by a nested loop in which Enter and Escape become IDOK and IDCANCEL for the
// procedure.
#include "platform/Dialog.h"

#include "Backend.h"  // the backend's own, from its folder

namespace platform {

// The dialog's procedure sees each message first and a nonzero answer ends the handling; zero
// leads to the defaults below.
intptr_t backend::dialog_window_proc(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    DialogProc proc = dialog->dialog_proc;
    intptr_t handled = proc != nullptr ? proc(dialog, message, wparam, lparam) : 0;
    if (handled != 0) return handled;
    switch (message) {
        case WM_PAINT: {
            Canvas canvas = begin_paint(dialog);
            // The procedure gets the canvas by address, so the pointer is good only until this
            // painting ends. The result of this call is ignored, unlike that of WM_ERASEBKGND,
            // where zero asks for the plain grey background.
            if (proc != nullptr) proc(dialog, WM_CTLCOLORDLG, reinterpret_cast<uintptr_t>(&canvas), 0);
            if (proc == nullptr ||
                proc(dialog, WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&canvas), 0) == 0) {
                fill_rect(canvas, {0, 0, dialog->rect.w, dialog->rect.h}, rgb(240, 240, 240));
            }
            end_paint(dialog, canvas);
            return 0;
        }
        case WM_CLOSE:
            // Closing becomes a cancel command, so the procedure decides whether to end the
            // dialog; default_window_proc would destroy the window instead.
            if (proc != nullptr) proc(dialog, WM_COMMAND, IDCANCEL, 0);
            return 0;
        default:
            return default_window_proc(dialog, message, wparam, lparam);
    }
}

bool backend::run_modal_loop(Window* modal) {
    Message message;
    // A handler may have destroyed the window during the last message, so is_window has to come
    // before the flag is read.
    while (is_window(modal) && !modal->dialog_ended) {
        if (!get_message(message)) {
            post_quit_message(int(message.wparam));  // the outer loop ends too
            return false;
        }
        if (message.message == WM_KEYDOWN && message.window != nullptr &&
            top_level(message.window) == modal &&
            (message.wparam == VK_RETURN || message.wparam == VK_ESCAPE)) {
            // The key is used up here: it is neither translated nor dispatched, so a focused
            // button does not get it as well.
            send_message(modal, WM_COMMAND, message.wparam == VK_RETURN ? IDOK : IDCANCEL, 0);
            continue;
        }
        translate_message(message);
        dispatch_message(message);
    }
    return true;
}

using namespace backend;

// Returns -1 when the dialog cannot be opened, and also when its window is destroyed before the
// result is read.
intptr_t run_dialog(Window* owner, const DialogTemplate& dialog_template, DialogProc proc, intptr_t param) {
    if (!window_system_up() || proc == nullptr) return -1;
    Window* dialog = create_window("#dialog", "", WS_POPUP, dialog_template.rect, nullptr, 0);
    if (dialog == nullptr) return -1;
    dialog->dialog_proc = proc;
    Window* first_control = nullptr;
    for (const DialogControl& control : dialog_template.controls) {
        Window* button = create_window("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, control.rect,
                                       dialog, control.id);
        if (first_control == nullptr) first_control = button;
    }
    Window* previous_focus = get_focus();
    bool owner_was_disabled = owner != nullptr && enable_window(owner, false);
    push_modal(dialog);

    // Sent while the window is still hidden, so the procedure can move it unseen. If it ends the
    // dialog here already, the window is never shown and the loop never runs.
    proc(dialog, WM_INITDIALOG, reinterpret_cast<uintptr_t>(first_control), param);
    if (is_window(dialog) && !dialog->dialog_ended) {
        show_window(dialog, true);
        set_focus(dialog);
        run_modal_loop(dialog);
    }

    intptr_t result = is_window(dialog) ? dialog->dialog_result : -1;
    // An owner that was disabled before this call stays disabled.
    if (owner != nullptr && !owner_was_disabled) enable_window(owner, true);
    destroy_window(dialog);
    // The earlier focus window may have gone while the dialog ran; the owner is then the fallback.
    if (is_window(previous_focus)) {
        set_focus(previous_focus);
    } else if (is_window(owner)) {
        set_focus(owner);
    }
    return result;
}

// Only marks the dialog. The window lives on until the current message is handled and
// run_modal_loop tests the flag, after which run_dialog reads the result and destroys it.
void end_dialog(Window* dialog, intptr_t result) {
    if (!is_window(dialog)) return;
    dialog->dialog_ended = true;
    dialog->dialog_result = result;
}

}  // namespace platform

#pragma once

// Another X client that holds one key on the root window, as a desktop's own key handler
// does: a connection of its own, so its grab competes with the program's.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

class XKeyHolder {
public:
    static constexpr uint32_t kRaiseVolume = 0x1008FF13;
    static constexpr uint32_t kMute = 0x1008FF12;
    static constexpr uint32_t kMicrophoneMute = 0x1008FFB2;

    explicit XKeyHolder(uint32_t keysym) : c(xcb_connect(nullptr, nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        root = xcb_setup_roots_iterator(setup).data->root;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
        if (!reply) return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        for (int i = 0; i < count * reply->keysyms_per_keycode; ++i)
            if (syms[i] == keysym)
                keycode = uint8_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        std::free(reply);
        held = keycode != 0 && grab(keycode);
    }
    // Lets go of every key before it goes: a closed connection's grabs end only once the
    // server gets round to it, and a test that grabs right after must find them free.
    ~XKeyHolder() {
        xcb_ungrab_key(c, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }

    // Grabs one more key; false when someone else holds it.
    bool grab(uint8_t code) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 0, root, 0, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }

    xcb_connection_t* c;
    xcb_window_t root = 0;
    uint8_t keycode = 0;
    bool held = false;
};

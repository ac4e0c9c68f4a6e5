// SPDX-License-Identifier: MIT
#include "app/keyrepeat.h"

#include <QGuiApplication>
#include <xcb/xcb.h>
// xkb.h names a structure member "explicit", a keyword in C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace tintora {

// Negotiates the XKB extension on Qt's own X11 connection, then sets one per-client flag on it;
// each request waits for the server's reply, and a step that fails ends the attempt with false.
bool AskForDetectableKeyRepeat() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;

  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
  const bool supported = use && use->supported;
  std::free(use);
  if (!supported) return false;

  const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(
      connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
  // The reply's value holds the flags now in force, so the bit is tested: an answer alone does not
  // mean yes.
  const bool granted = flags && (flags->value & flag);
  std::free(flags);
  return granted;
}

}  // namespace tintora

// SPDX-License-Identifier: MIT
// Held keys on an X display: the server reports each repeat of a held key as
// a release and a press, and the toolkit cannot always tell those releases
// from the key really coming up. The names list acts on releases alone.
#pragma once

namespace tintora {

// Asks the X server, on the program's own connection, to send a held key's
// repeats as presses alone, so that the one release is the key coming up.
// Does nothing on other platforms. Returns whether the server agreed.
bool AskForDetectableKeyRepeat();

}  // namespace tintora

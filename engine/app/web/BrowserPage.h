#pragma once

namespace pa {

struct GameSession;

// Follows the page's life for a running session. The player is away while the page is hidden
// (another tab, the phone locked, the app switcher), while the phone is held upright (the page
// covers the game with its "Turn your phone" card) and while the browser has taken the WebGL
// context away. Then sound stops at once, the game hears that it lost the player's attention (a
// level pauses with its panel; held touches and keys are let go), the saves are written to
// IndexedDB when hidden (engine/store/web/browser-store.js), and the game gets no frames. When
// the player is back, sound comes back; a paused level waits for the player.
//
// A lost context is cancelled so that the browser may give it back (Module.paScreenLost tells
// the page); once it is back, every GPU object is made again and Module.paScreenBack is called.
void WatchPage(GameSession& session);

// False while the player is away for any of those reasons: the frame callback skips its frame.
bool PageHasPlayer();

}  // namespace pa

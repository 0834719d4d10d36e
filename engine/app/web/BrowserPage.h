#pragma once

namespace pa {

struct GameSession;

// Follows the page's life for a running session. When the page is hidden (another tab, the
// phone locked, the app switcher) sound stops at once, the game hears that it lost the player's
// attention (a level pauses with its panel; held touches and keys are let go) and the saves are
// written to IndexedDB (engine/store/web/browser-store.js). The game gets no frames until
// the page shows again, when sound comes back; a paused level waits for the player.
void WatchPage(GameSession& session);

}  // namespace pa

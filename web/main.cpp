// quill-block-puzzle on a web page: main() starts the game and returns; the browser runs its frames.
#include "web/WebGame.h"
#include "web/WebTestHook.h"

int main() {
    // Lives as long as the page.
    static WebGame game;
    WebTestHook::install(game.platform());
    return game.start() ? 0 : 1;
}

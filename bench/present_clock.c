// Preloaded by bench/startup.sh into the program it times (LD_PRELOAD), the game and the floor
// alike: notes when SDL_RenderPresent first and last returned, and the longest time between two
// presents after the first (a frame the player sees stand still), so that start-up is timed to a
// drawn frame rather than to the end of the process (which also closes the audio device and
// writes the settings out, costs no player waits for). At exit it appends one line, "first last
// longest" in milliseconds since QBP_LAUNCH_NS (the wall clock in nanoseconds, taken by the script just
// before it started the program), to the file QBP_PRESENT_LOG; nothing when no frame was presented.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double s_first = -1.0;
static double s_last = -1.0;
static double s_longest = 0.0;

static double millisecondsSinceLaunch(void) {
    const char* launch = getenv("QBP_LAUNCH_NS");
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowNs = (double)now.tv_sec * 1e9 + (double)now.tv_nsec;
    return launch != NULL ? (nowNs - strtod(launch, NULL)) / 1e6 : -1.0;
}

void SDL_RenderPresent(void* renderer) {
    static void (*present)(void*) = NULL;
    if (present == NULL) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (present != NULL) present(renderer);
    const double now = millisecondsSinceLaunch();
    if (s_first >= 0.0 && now - s_last > s_longest) s_longest = now - s_last;
    s_last = now;
    if (s_first < 0.0) s_first = s_last;
}

__attribute__((destructor)) static void reportPresents(void) {
    const char* path = getenv("QBP_PRESENT_LOG");
    if (path == NULL || s_first < 0.0) return;
    FILE* log = fopen(path, "a");
    if (log == NULL) return;
    fprintf(log, "%.1f %.1f %.1f\n", s_first, s_last, s_longest);
    fclose(log);
}

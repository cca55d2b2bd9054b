// The yardstick for the game's presenting: a bare SDL program that shows a
// 240 x 320 texture scaled by a whole factor (2 in a 480 x 640 window, or as
// large as fits with --full-screen) 25 times a second and does nothing else.
// It takes the renderer the game takes (SDL's software renderer unless
// SDL_RENDER_DRIVER says otherwise) and, like the game, reports its first
// picture when BOLVANE_FIRST_PICTURE is set.
// Built and run by tools/measure_idle_cpu.sh and tools/measure_startup.sh.
//
// With --still it presents its first picture only and then just wakes 25
// times a second: the floor of a still board.
//
//   bare_present [--size WIDTHxHEIGHT] [--still]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

void ReportFirstPicture() {
    if (!std::getenv("BOLVANE_FIRST_PICTURE")) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long peakKb = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &peakKb) == 1) break;
        std::fclose(status);
    }
    std::fprintf(stderr, "first picture %lld.%09ld s, peak %ld kB\n", static_cast<long long>(now.tv_sec),
                 now.tv_nsec, peakKb);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 480, height = 640;
    bool still = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--still") == 0)
            still = true;
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else
            return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RenderSetLogicalSize(renderer, 240, 320);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 240, 320);
    std::vector<Uint16> pixels(240 * 320, 0x39E7);
    bool first = true;
    Uint32 next = SDL_GetTicks();
    for (;;) {
        SDL_Event event;
        const int wait = static_cast<int>(next - SDL_GetTicks());
        if (!first && SDL_WaitEventTimeout(&event, wait > 0 ? wait : 0) && event.type == SDL_QUIT) break;
        if (static_cast<Sint32>(SDL_GetTicks() - next) < 0) continue;
        next += 40;
        if (still && !first) continue;
        pixels[0] ^= 0xFFFF;  // every frame differs, as in an animation
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 480);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (first) ReportFirstPicture();
        first = false;
    }
    SDL_Quit();
    return 0;
}

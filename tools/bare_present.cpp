// The yardstick for the game's idle cost: a bare SDL program that presents a
// 240 x 320 texture, scaled 2x, 25 times a second and does nothing else.
// Built and run by tools/measure_idle_cpu.sh.
#include <SDL.h>

#include <vector>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 640, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RenderSetLogicalSize(renderer, 240, 320);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 240, 320);
    std::vector<Uint16> pixels(240 * 320, 0x39E7);
    Uint32 next = SDL_GetTicks() + 40;
    for (;;) {
        SDL_Event event;
        const int wait = static_cast<int>(next - SDL_GetTicks());
        if (SDL_WaitEventTimeout(&event, wait > 0 ? wait : 0) && event.type == SDL_QUIT) break;
        if (static_cast<Sint32>(SDL_GetTicks() - next) < 0) continue;
        next += 40;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 480);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_Quit();
    return 0;
}

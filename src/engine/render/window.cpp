/*
 * Runs the SDL window: it turns SDL events into touches, key state and typed text for the engine,
 * and draws the loaded scenes into the renderer. Each PollEvents clears the key edges, adopts a
 * focus change made by a screen, handles queued events ahead of SDL's own, then updates the screen
 * size. A press picks the slider, list or hold control that later moves and the release act on; a
 * release that ends no drag becomes a click, which may move the text focus. Drawing asks the UI
 * first whether it covers the window, and pixels are read back between Draw and SDL_RenderPresent.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <deque>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/render/direct_blend.h"
#include "engine/render/mixer_device.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_hold.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"

namespace engine::render {

namespace {

// A press that moves further than this (pixels) is a drag, not a tap.
constexpr float kDragSlop = 8.0f;
// Behind every screen: a light blue-grey, on which both the white of plain panels
// and the dark grey of plain texts show.
constexpr SDL_Color kBackground{196, 208, 224, 255};

// Left and right Shift or Control become one engine key, and so do the two Enter keys. For a key
// the engine does not know, it returns false and leaves `key` unset, so callers must test the
// result first.
bool MapKey(SDL_Keycode k, Key& key) {
    switch (k) {
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: key = Key::Shift; return true;
    case SDLK_LCTRL:
    case SDLK_RCTRL: key = Key::Control; return true;
    case SDLK_b: key = Key::B; return true;
    case SDLK_h: key = Key::H; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    default: return false;
    }
}

// Walks from the object towards the root and returns the nearest enabled T, passing over disabled
// ones. A null start gives null, so a hit test result that found nothing can be passed straight
// in.
template <class T>
T* FindUp(GameObject* o) {
    for (; o; o = o->parent())
        for (T* c : o->GetComponents<T>())
            if (c->enabled()) return c;
    return nullptr;
}

// A drag in window pixels (y down) as a move of a list's content in its own units (y up).
Vector2 ToListUnits(const ScrollList& list, Vector2 pixels) {
    // Window pixels per list unit. A list 400 units wide that shows 800 pixels wide has scale 2,
    // so a drag of (10, 6) pixels becomes (5, -3) units.
    float scale = 1.0f;
    if (const auto* r = list.gameObject().GetComponent<RectTransform>(); r && r->size().x > 0.0f)
        scale = r->GetScreenRect().width / r->size().x;
    // A list with no width on screen would otherwise cause a division by zero below.
    if (scale <= 0.0f) scale = 1.0f;
    return Vector2{pixels.x, -pixels.y} / scale;
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are removed until one that starts
    // a character has gone. For "é" (C3 A9), A9 masks to 80 and the loop goes on; C3 masks to C0
    // and ends it.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

// A point outside the picture reads as zero instead of indexing past the buffer. Inside, pixel (3,
// 2) of a picture 10 wide starts at byte (2 * 10 + 3) * 4 = 92.
Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0.0f};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

namespace {

// Copies the surface into tightly packed RGBA bytes; the caller still owns and frees `s`. A failed
// conversion gives an empty picture.
Picture FromSurface(SDL_Surface* s) {
    Picture p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while Picture has
    // no padding between rows.
    for (int y = 0; y < p.height; ++y)
        SDL_memcpy(&p.rgba[static_cast<size_t>(y) * static_cast<size_t>(p.width) * 4],
                   static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(p.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace

Picture LoadPng(const std::string& path, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return {};
    }
    Picture p = FromSurface(s);
    SDL_FreeSurface(s);
    return p;
}

// Owns the SDL objects and the pointer and focus state. Open fills it step by step, so a failure
// part way leaves later members null and the destructor has to cope with that.
struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<UiDrawer> ui;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<DirectBlend> direct;
    std::unique_ptr<MixerDevice> audio;
    // Events made by the Queue functions, waiting for the next PollEvents.
    std::deque<SDL_Event> queued;

    // The pointer: one finger, as the phone sees the mouse.
    bool pressed = false;
    // Set once a press has moved past kDragSlop and kept until the release, even if the pointer
    // comes back to where it started.
    bool dragging = false;
    Vector2 pressAt{0.0f}, lastAt{0.0f};
    Handle<ScrollList> scroll;
    Handle<Slider> slider;
    // The control the finger went down on (a hold button acts from then until the release).
    Handle<PointerHold> held;
    // The field that receives typing. PollEvents compares it with InputField::focused() to notice
    // a change made elsewhere.
    Handle<InputField> focus;

    // The order matters: Audio lets go of the device before it is destroyed, and the drawers go
    // before the caches they were given. The caches go before the renderer, since destroying it
    // also frees its textures, and the renderer goes before its window. Leaving this to the
    // members' own destructors would run them after SDL_Quit.
    ~Impl() {
        if (audio) Audio::SetDevice(nullptr);
        audio.reset();
        ui.reset();
        painter.reset();
        sprites.reset();
        direct.reset();
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // A zero size is ignored, so the last usable screen size stays. Canvases are updated just
        // when the size has changed, not on each poll.
        if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) {
            Screen::SetSize(w, h);
            Canvas::ForceUpdateCanvases();
        }
    }

    void HandleEvent(const SDL_Event& e, bool& open);
    void PointerPress(Vector2 at);
    void PointerMove(Vector2 at);
    void PointerRelease(Vector2 at);
    void SlideTo(Vector2 at);
    void Focus(InputField* field);
    void Type(const std::string& typed);
};

// Before `impl` exists a failure has to shut SDL down itself; after that, returning null destroys
// `impl`, whose destructor cleans up whatever was already made.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (TTF_Init() != 0) {
        error = std::string("no font engine: ") + TTF_GetError();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool offscreen = driver == "offscreen" || driver == "dummy";
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    // The software renderer draws into the window's own pixels; without this SDL
    // would put an OpenGL texture between them even offscreen.
    if (offscreen || options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // An offscreen driver or a request for software skips this and gets the software renderer
    // below. That one is also the fallback when no accelerated renderer can be made, and `vsync`
    // then stays false.
    if (!options.software && !offscreen) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1,
                                            SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        impl->vsync = impl->renderer && options.vsync;
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->text = std::make_unique<TextCache>(impl->renderer, options.fontDir);
    if (!impl->text->ok()) {
        error = impl->text->error();
        return nullptr;
    }
    // Built in order of dependence: the sprite cache takes the text cache and the direct blend,
    // and both drawers take all three.
    impl->direct = std::make_unique<DirectBlend>(impl->renderer, impl->window);
    impl->sprites = std::make_unique<SpriteCache>(impl->renderer, *impl->text, options.dataRoot);
    impl->sprites->SetDirectBlend(impl->direct.get());
    impl->ui = std::make_unique<UiDrawer>(impl->renderer, *impl->text, *impl->sprites, impl->direct.get());
    impl->painter = std::make_unique<SdlPainter>(impl->renderer, *impl->text, impl->sprites.get(), impl->direct.get());
    // Missing sound is not fatal: the window opens with a null `audio`, which soundsPlaying and
    // the destructor check for.
    if (options.audio) {
        std::string audioError;
        impl->audio = MixerDevice::Open(options.dataRoot, audioError);
        if (impl->audio) Audio::SetDevice(impl->audio.get());
        else Log::Warning("Sound is off: " + audioError);
    }
    // Gives the engine the real drawable size before the first frame, as it may differ from the
    // size asked for in the options.
    impl->UpdateScreenSize();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    // This body runs before impl_ is destroyed, so SDL is still running when text input is
    // stopped.
    if (impl_->focus || SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool Window::vsync() const { return impl_->vsync; }
int Window::width() const { return Screen::width(); }
int Window::height() const { return Screen::height(); }

int Window::soundsPlaying() const { return impl_->audio ? impl_->audio->Playing() : 0; }

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool Window::PollEvents() {
    // Has to come before the events are handled, or the edges they set for this frame would be
    // wiped.
    Input::ClearEdges();
    bool open = true;
    // A screen may have handed the focus to a field since the last frame: typing goes there.
    if (InputField* asked = InputField::focused(); asked != impl_->focus.Get()) {
        // Takes over the new field without calling Focus, so the previous field's text is not
        // submitted here.
        impl_->focus = asked;
        if (asked) SDL_StartTextInput();
    }
    while (!impl_->queued.empty()) {
        // Copied, because pop_front destroys the element before the event is handled.
        const SDL_Event e = impl_->queued.front();
        impl_->queued.pop_front();
        impl_->HandleEvent(e, open);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->HandleEvent(e, open);
    impl_->UpdateScreenSize();
    // Taken after all events, so it reflects the state at the end of the poll: the pointer is down
    // or at least one engine key is held.
    bool held = impl_->pressed;
    for (int k = 0; k < static_cast<int>(Key::Count) && !held; ++k) held = Input::GetKey(static_cast<Key>(k));
    Input::SetAnyHeld(held);
    return open;
}

void Window::Impl::HandleEvent(const SDL_Event& e, bool& open) {
    switch (e.type) {
    case SDL_QUIT: open = false; break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            PointerPress({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        // Moves without a press are ignored, as a finger has no hover.
        if (pressed) PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            PointerRelease({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEWHEEL:
        // Scrolls the list under the mouse, with no press needed. One notch counts as 40 pixels: a
        // wheel y of 1 acts like a finger dragging the content 40 pixels down, which at scale 1 is
        // ScrollBy(0, -40).
        if (ScrollList* list = FindUp<ScrollList>(
                HitTest::Raycast({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)})))
            list->ScrollBy(
                ToListUnits(*list, {static_cast<float>(e.wheel.x) * -40.0f, static_cast<float>(e.wheel.y) * 40.0f}));
        break;
    case SDL_TEXTINPUT:
        if (focus) Type(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Just key presses are taken by the field. Releases go on to Input, so a key that was
        // already down when the field got the focus does not stay held.
        if (down && focus) {
            // Keys that edit the focused field do not reach the game.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                std::string t = focus->text();
                PopCharacter(t);
                focus->SetText(t);
                break;
            }
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                // Enter ends the editing: Focus submits the field's text and stops text input.
                Focus(nullptr);
                break;
            }
        }
        Key key;
        // Auto-repeat is dropped here, so a held key counts as one press. Backspace in a field was
        // handled above and does repeat.
        if (!e.key.repeat && MapKey(e.key.keysym.sym, key)) Input::SetKey(key, down);
        break;
    }
    default: break;
    }
}

// Decides what the whole gesture acts on; later moves do not look for a new target. If the nearest
// list or slider is not interactable, none is used, and the search does not go on to one further
// up.
void Window::Impl::PointerPress(Vector2 at) {
    pressed = true;
    dragging = false;
    pressAt = lastAt = at;
    held = HitTest::PointerDownAt(at);
    GameObject* hit = HitTest::Raycast(at);
    ScrollList* list = FindUp<ScrollList>(hit);
    scroll = list && list->IsInteractable() ? list : nullptr;
    Slider* s = FindUp<Slider>(hit);
    slider = s && s->IsInteractable() ? s : nullptr;
    // The slider jumps to the pressed point at once, without waiting for a move.
    if (slider) SlideTo(at);
}

void Window::Impl::PointerMove(Vector2 at) {
    const Vector2 from = lastAt;
    lastAt = at;
    // Measured from the press, not the last position, so slow movement adds up: three moves of 3
    // pixels one way make 9 and start a drag. Exactly 8 is still a tap.
    if (!dragging && glm::length(at - pressAt) > kDragSlop) dragging = true;
    // A slider takes the move before a list does, so a slider inside a scroll list does not scroll
    // it.
    if (slider) {
        SlideTo(at);
        return;
    }
    // Scrolls by the latest step alone. Pressed at y 100, a move to 106 does nothing; a move to
    // 110 starts the drag and scrolls 4 pixels, not 10.
    if (dragging && scroll) scroll->ScrollBy(ToListUnits(*scroll, at - from));
}

void Window::Impl::PointerRelease(Vector2 at) {
    lastAt = at;
    // Read before the state below is cleared. Using a slider counts as a drag even without
    // movement, so its release does not also click.
    const bool wasDrag = dragging || slider;
    pressed = dragging = false;
    scroll = nullptr;
    slider = nullptr;
    // The hold control is released even after a drag, before the early return; otherwise it would
    // go on acting with no finger down.
    if (PointerHold* h = held.Get()) h->Up();
    held = nullptr;
    if (wasDrag) return;
    Selectable* acted = HitTest::ClickAt(at);
    auto* field = dynamic_cast<InputField*>(acted);
    // A tap on something other than an input field passes null, which submits and closes the field
    // being edited. A tap on the focused field changes nothing, and a drag never gets here.
    if (field != focus.Get()) Focus(field);
}

// Places the pointer along the x extent of the slider's top edge. With corners at 200 and 600, x =
// 300 gives 0.25; mirrored, from 600 to 200, it gives -300 / -400 = 0.75.
void Window::Impl::SlideTo(Vector2 at) {
    Slider* s = slider.Get();
    const auto* r = s ? s->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!r) return;
    const Quad q = ScreenQuad(*r);
    const float span = q[1].x - q[0].x;
    // An edge under a pixel wide, as on a collapsed or upright slider, would divide by almost
    // zero, so the value is left alone.
    if (std::fabs(span) < 1.0f) return;
    s->SetNormalizedValue(Mathf::Clamp01((at.x - q[0].x) / span));
}

// The old field submits its text before the focus moves. The engine's shared focus is set too, so
// the next PollEvents sees no difference to adopt.
void Window::Impl::Focus(InputField* field) {
    if (InputField* old = focus.Get()) old->SubmitText(old->text());
    focus = field;
    InputField::SetFocused(field);
    if (field) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void Window::Impl::Type(const std::string& typed) {
    InputField* f = focus.Get();
    if (!f || !f->IsInteractable()) return;
    f->SetText(f->text() + typed);  // the field keeps to its character limit
}

void Window::Draw() {
    SDL_Renderer* r = impl_->renderer;
    // Clears any clip rectangle still set on the renderer, which would cut off the world views.
    SDL_RenderSetClipRect(r, nullptr);
    // Under a screen's opaque full-window picture nothing else would show.
    if (!impl_->ui->CoversWindow()) {
        SDL_SetRenderDrawColor(r, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderClear(r);
        WorldViews::DrawAll(*impl_->painter);
    }
    // Comes after CoversWindow, which has already laid out the scenes for this frame.
    impl_->ui->DrawLoadedScenes();
    impl_->text->EndFrame();
    impl_->sprites->EndFrame();
}

void Window::Present() {
    Draw();
    SDL_RenderPresent(impl_->renderer);
}

// Call it after Draw and before the frame is presented, because SDL does not keep the back
// buffer's contents past SDL_RenderPresent. A window without size or a failed read gives an empty
// picture.
Picture Window::ReadPixels() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    Picture p;
    if (w <= 0 || h <= 0) return p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), w * 4) != 0) return {};
    return p;
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) {
    // The state the last frame showed, drawn once more and read back before it is shown.
    Draw();
    Picture p = ReadPixels();
    if (p.empty()) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    // The surface uses p's bytes without copying them, so `p` must outlive it; freeing the surface
    // leaves those bytes alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// Goes into the window's own queue rather than SDL's, so the event takes the same path through
// HandleEvent as a real one. Moves have an effect just between a press and a release.
void Window::QueueMouse(Mouse kind, int x, int y) {
    SDL_Event e{};
    if (kind == Mouse::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.type = kind == Mouse::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == Mouse::Press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    impl_->queued.push_back(e);
}

void Window::QueueText(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed-size buffer and longer text is cut to fit, so long input has to be
    // queued in several calls.
    SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
    impl_->queued.push_back(e);
}

void Window::QueueKey(Key key, bool down) {
    // Indexed by Key, so the order must follow the enum; the assert below checks the count but not
    // the order. The left Shift and Control stand for both sides, and MapKey turns each code back
    // into its Key.
    static const SDL_Keycode codes[] = {SDLK_ESCAPE, SDLK_SPACE, SDLK_LSHIFT, SDLK_LCTRL, SDLK_b,      SDLK_h,
                                        SDLK_UP,     SDLK_DOWN,  SDLK_LEFT,   SDLK_RIGHT, SDLK_RETURN, SDLK_BACKSPACE};
    static_assert(sizeof codes / sizeof codes[0] == static_cast<size_t>(Key::Count));
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = codes[static_cast<size_t>(key)];
    impl_->queued.push_back(e);
}

Picture Window::TextInk(const std::string& text, int pixelSize, bool bold) {
    Picture ink;
    TTF_Font* font = impl_->text->Font(pixelSize, bold);
    if (!font || text.empty()) return ink;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return ink;
    ink = FromSurface(s);
    SDL_FreeSurface(s);
    // White text carries its coverage in alpha. Each channel becomes 1 from alpha 128 up and 0
    // below, so the bytes are flags rather than colours, and At would return 1/255 for ink.
    for (size_t i = 0; i < ink.rgba.size(); i += 4) {
        const Uint8 on = ink.rgba[i + 3] >= 128 ? 1 : 0;
        ink.rgba[i] = ink.rgba[i + 1] = ink.rgba[i + 2] = ink.rgba[i + 3] = on;
    }
    return ink;
}

}  // namespace engine::render

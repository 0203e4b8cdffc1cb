// Drawing cost of a full 1080 x 1920 game screen in software (headless), the
// slowest way the game draws: a card with a title, five choice buttons, a
// header, a progress counter and icons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Icons.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The callers pass six hex digits without a leading #. The bool or status of ParseHex is not read
// here, so a new colour needs the same form.
Color Hex(const char* hex) {
    Color c;
    Color::ParseHex(hex, c);
    return c;
}

// The text gets a child element of its own, stretched over the parent, so the parent's rectangle
// decides where the text is centred and how much room it has. The component is returned for
// settings that only one caller needs, such as the best fit of the card title.
Text* AddText(Element* parent, const char* name, const std::string& text, int size, FontStyle font,
              Color color) {
    Element* e = parent->AddChild(name);
    e->GetRectTransform().SetStretch();
    auto* t = e->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(font);
    t->SetColor(color);
    t->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    return t;
}

// The game screen as the match shows it to a guessing player.
void BuildCardScreen(Element* root) {
    Element* canvas = root->AddChild("Canvas");
    canvas->AddComponent<Canvas>();
    Element* bg = canvas->AddChild("Background");
    bg->GetRectTransform().SetStretch();
    bg->AddComponent<Image>()->SetColor(Hex("F2F2F2"));

    Element* header = canvas->AddChild("Header");
    header->GetRectTransform().SetFixed({0.5f, 0}, {0, 0}, {1080, 220}, {0.5f, 0});
    header->AddComponent<Image>()->SetColor(Hex("BF263C"));
    AddText(header, "Title", "Sam's turn", 72, FontStyle::Display, Color::White());
    Element* menu = header->AddChild("Menu");
    menu->GetRectTransform().SetFixed({0, 0.5f}, {90, 0}, {96, 96});
    // The icon is requested at 96 x 96, the size of its element, so it needs no scaling when
    // drawn.
    menu->AddComponent<Image>()->SetSprite(Sprite::FromEmbedded(icons::MENU, 96, 96));
    Element* round = header->AddChild("Round");
    round->GetRectTransform().SetFixed({1, 0.5f}, {-110, 0}, {160, 80});
    AddText(round, "Text", "3/12", 48, FontStyle::Bold, Color::White());

    Element* card = canvas->AddChild("Card");
    // The margins run left, top, right, bottom. The top one is the header's 220 plus a gap of 48,
    // so on a 1080 x 1920 canvas the card is 984 wide and 1592 high.
    card->GetRectTransform().SetStretch(48, 268, 48, 60);
    auto* cardImage = card->AddComponent<Image>();
    cardImage->SetCornerRadius(56);
    cardImage->SetShadow({0, 0, 0, 0.25f}, 36, {0, 10});
    Element* info = card->AddChild("Info");
    info->GetRectTransform().SetFixed({0.5f, 0}, {0, 40}, {900, 90}, {0.5f, 0});
    AddText(info, "Text", "What did Alex choose?", 44, FontStyle::Regular, Hex("BF263C"));
    Element* title = card->AddChild("Title");
    title->GetRectTransform().SetFixed({0.5f, 0}, {0, 140}, {900, 380}, {0.5f, 0});
    Text* t = AddText(title, "Text", "I would rather spend a night in a haunted castle with Alex than in", 64,
                      FontStyle::Display, Hex("323232"));
    // The sentence is long for a box of 900 x 380, so its size may drop from 64, but not below 30.
    t->SetBestFit(true, 30);

    Element* choices = card->AddChild("Choices");
    // The top margin clears the title, which ends at 140 + 380 = 520, by 40. That leaves 1592 -
    // 560 - 40 = 992 for the column, of which the four gaps of 28 take 112.
    choices->GetRectTransform().SetStretch(40, 560, 40, 40);
    auto* column = choices->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(28);
    column->SetChildForceExpandHeight(true);
    const char* answers[] = {"a tent on a glacier", "a lighthouse in a storm", "a library after closing time",
                             "an empty cinema", "a treehouse"};
    for (const char* answer : answers) {
        Element* choice = choices->AddChild("Choice");
        choice->AddComponent<LayoutElement>()->SetPreferredHeight(180);
        auto* image = choice->AddComponent<Image>();
        image->SetCornerRadius(40);
        image->SetColor(Hex("EDEDED"));
        auto* button = choice->AddComponent<Button>();
        button->SetTargetGraphic(image);
        AddText(choice, "Text", answer, 50, FontStyle::Regular, Hex("323232"));
    }
}

// Building and the first layout happen in the constructor, which both benchmarks run outside the
// measured time. Nothing is drawn there, so the first Frame() meets a screen that has never been
// drawn.
struct Screen {
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    std::unique_ptr<Renderer> renderer = Renderer::CreateForSurface(1080, 1920);
    Screen() {
        BuildCardScreen(scenes->GetActiveScene().GetRoot());
        scenes->Layout({1080, 1920});
    }
    // There is no dirty check, unlike in the application's loop, so each call draws the whole
    // screen even when nothing has changed.
    void Frame() {
        renderer->BeginFrame(Color::Black());
        scenes->Layout({1080, 1920});
        scenes->Draw(*renderer);
        renderer->Present();
    }
};

// A screen that does not change: textures are cached, so this is the cost of
// a redraw (a button fading, the caret blinking).
void BM_DrawStaticScreen(benchmark::State& state) {
    Screen screen;
    // This first frame fills the caches before the loop, and gives the screenshot below something
    // to save.
    screen.Frame();
    // ZELVI_BENCH_SCREENSHOT=file.png keeps a picture of what is measured.
    if (const char* path = std::getenv("ZELVI_BENCH_SCREENSHOT")) screen.renderer->SaveScreenshot(path);
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_DrawStaticScreen)->Unit(benchmark::kMillisecond);

// The first frame of a new screen: every text shaped, rasterised and baked.
void BM_DrawNewScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The screen brings its own renderer, so no texture carries over from the previous
        // iteration.
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        screen->Frame();
        // Tearing down is not part of a first frame, so the clock stops for it. It must run again
        // before the iteration ends, since each pause is paired with a resume.
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawNewScreen)->Unit(benchmark::kMillisecond);

// A 10,000-character text laid out, wrapped and its visible part drawn.
void BM_LayOutAndDrawLongText(benchmark::State& state) {
    // The loop below counts UTF-8 bytes and adds whole phrases. One phrase is 68 bytes for 48
    // characters, so it stops after 148 of them, at 10,064 bytes.
    std::string text;
    while (text.size() < 10000) text += "Lorem ipsum dolor sit amet, пример текста, 中文字符 ";
    auto renderer = Renderer::CreateForSurface(1080, 1920);
    TextStyle style;
    style.size = 40;
    for (auto _ : state) {
        // A new layout in each iteration keeps the work of Build inside the measurement.
        TextLayout layout;
        layout.Build(text, style, 1000);
        renderer->BeginFrame(Color::White());
        layout.Draw(*renderer, 40, 0, Color::White());
        benchmark::DoNotOptimize(layout.GetHeight());
    }
}
BENCHMARK(BM_LayOutAndDrawLongText)->Unit(benchmark::kMillisecond);

// Twenty player names as typed, right-to-left and with emoji among them,
// shaped, ordered and drawn from scratch (a new player list).
void BM_LayOutAndDrawMixedNames(benchmark::State& state) {
    // Some names mix both directions in one line, some carry combining vowel marks, and the flag
    // is one emoji made of two code points.
    const char* names[] = {"Sam",   "שרה",         "ليلى", "Sam ليلى",   "Dan 🎉",  "Ana", "דוד 2",
                           "فاطمة", "Jo 😀",        "Zoë",  "יִצְחָק",       "مُحَمَّد",   "Léa", "Kai 🇮🇹",
                           "Олег",  "שרה and Dan", "佐藤", "Mia ❤️", "عمر 12", "Ravi"};
    auto renderer = Renderer::CreateForSurface(1080, 1920);
    TextStyle style;
    style.size = 56;
    for (auto _ : state) {
        renderer->BeginFrame(Color::White());
        // Rows are 90 apart, so the twentieth starts at 20 + 19 * 90 = 1730 and still lands on the
        // 1920 high surface.
        float y = 20;
        for (const char* name : names) {
            TextLayout layout;
            layout.Build(name, style, 1000);
            layout.Draw(*renderer, 40, y, Color::White());
            y += 90;
        }
        renderer->Present();
    }
}
BENCHMARK(BM_LayOutAndDrawMixedNames)->Unit(benchmark::kMillisecond);

// The pieces of a frame, to see where the time of a screen goes.
void BM_Primitive(benchmark::State& state) {
    // Sprite and text are prepared once, before the loop, so the cases measure drawing and not
    // layout.
    auto renderer = Renderer::CreateForSurface(1080, 1920);
    auto sprite = Sprite::FromEmbedded(icons::HEART, 512, 512);
    TextLayout text;
    TextStyle style;
    style.size = 50;
    text.Build("a lighthouse in a storm", style, 1000);
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Every kind pays for this clear and for Present; subtract the time of case 0 to get the
        // cost of a primitive alone.
        renderer->BeginFrame(Color::Black());
        switch (kind) {
            case 0:
                break;  // the clear alone
            case 1:
                renderer->FillRect({0, 0, 1080, 1920}, Color::White());
                break;
            case 2:
                // The same rectangle as case 1 at half opacity, so the difference between the two
                // is the price of blending.
                renderer->FillRect({0, 0, 1080, 1920}, {1, 1, 1, 0.5f});
                break;
            case 3:
                renderer->FillRoundedRect({40, 40, 1000, 1840}, 56, Color::White());
                break;
            case 4: {
                // The braces give the constant its own scope; without them the later case labels
                // would jump past its initialisation, which does not compile.
                const RectF card{40, 40, 1000, 1840};
                renderer->FillShadow(card, 56, 36, {0, 0, 0, 0.25f}, &card, 56);
            } break;
            case 5:
                renderer->DrawSprite(*sprite, {0, 0, 512, 512}, Color::White());
                break;
            case 6:
                // Same sprite and size as case 5, so only the tint differs.
                renderer->DrawSprite(*sprite, {0, 0, 512, 512}, Hex("BF263C"));
                break;
            case 7:
                // One finished layout is drawn ten times, from y = 40 to 40 + 150 * 9 = 1390.
                for (int i = 0; i < 10; ++i) text.Draw(*renderer, 40, 40 + 150.0f * i, Color::White());
                break;
        }
        renderer->Present();
    }
}
// Registers one run per kind, 0 to 7. The names in the label follow the order of the cases, so a
// new case needs a new name and a wider range.
BENCHMARK(BM_Primitive)
    ->ArgName("clear|fill|blend|rounded|shadow|sprite|tinted|text10")
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();

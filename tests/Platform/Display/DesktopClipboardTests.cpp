// The desktop's clipboard and the scrap as one for text: what another program put on the
// desktop's clipboard is the scrap once the desktop says so, or the window comes forward; a
// scrap made here with text goes to the desktop's clipboard when the loop next waits, even when
// its text came after the clearing; line ends are line feeds there and returns here; and
// neither side takes back its own text, changing it.

#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/Scrap.h"
#include "Support/Platform/Display/SdlTestSupport.h"

namespace {

class DesktopClipboardTest : public sdltest::SdlDisplayTest {
protected:
    static void desktopSays(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        sdltest::push(event);
        takeDesktopEvents();
    }
    static void putScrap(ScrapFlavorType type, const std::string& bytes) {
        ClearCurrentScrap();
        ScrapRef scrap = nullptr;
        GetCurrentScrap(&scrap);
        ASSERT_EQ(PutScrapFlavor(scrap, type, kScrapFlavorMaskNone, static_cast<Size>(bytes.size()),
                                 bytes.data()),
                  noErr);
    }
    static std::string scrapBytes(ScrapFlavorType type) {
        ScrapRef scrap = nullptr;
        GetCurrentScrap(&scrap);
        Size size = 0;
        if (GetScrapFlavorSize(scrap, type, &size) != noErr) return "<none>";
        std::string bytes(static_cast<std::size_t>(size), '\0');
        GetScrapFlavorData(scrap, type, &size, bytes.data());
        return bytes;
    }
    static std::string desktopText() {
        char* text = SDL_GetClipboardText();
        std::string copied = text ? text : "";
        SDL_free(text);
        return copied;
    }
};

std::string utf16Bytes(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

TEST_F(DesktopClipboardTest, DesktopTextBecomesTheScrapWithReturnsForItsLineEnds) {
    putScrap(kScrapFlavorTypeText, "old");
    idle();
    ASSERT_EQ(SDL_SetClipboardText("one\ntwo\r\n\xE6\x97\xA5\xE6\x9C\xAC"), 0);
    desktopSays(SDL_CLIPBOARDUPDATE);
    EXPECT_EQ(scrapBytes(kScrapFlavorTypeUnicode), utf16Bytes(u"one\rtwo\r\u65E5\u672C"));
    EXPECT_EQ(scrapBytes(kScrapFlavorTypeText), "one\rtwo\r\x93\xFA\x96\x7B");
    idle();
    EXPECT_EQ(desktopText(), "one\ntwo\r\n\xE6\x97\xA5\xE6\x9C\xAC")
        << "the desktop's own text is not given back to it";
}

TEST_F(DesktopClipboardTest, TheWindowComingForwardLooksAtTheDesktopsTextAgain) {
    putScrap(kScrapFlavorTypeText, "mine");
    idle();
    ASSERT_EQ(SDL_SetClipboardText("copied elsewhere"), 0);
    idle();
    EXPECT_EQ(scrapBytes(kScrapFlavorTypeText), "mine") << "before anything said so";
    SDL_Event forward{};
    forward.window.type = SDL_WINDOWEVENT;
    forward.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    sdltest::push(forward);
    takeDesktopEvents();
    EXPECT_EQ(scrapBytes(kScrapFlavorTypeText), "copied elsewhere");
}

TEST_F(DesktopClipboardTest, ScrapTextGoesToTheDesktopWithLineFeedsAndStaysTheScrap) {
    putScrap(kScrapFlavorTypeText, "\x93\xFA\x96\x7B\r\x8C\xEA");
    idle();
    EXPECT_EQ(desktopText(), "\xE6\x97\xA5\xE6\x9C\xAC\n\xE8\xAA\x9E");
    ScrapRef before = nullptr;
    GetCurrentScrap(&before);
    desktopSays(SDL_CLIPBOARDUPDATE);
    ScrapRef after = nullptr;
    GetCurrentScrap(&after);
    EXPECT_EQ(after, before) << "the scrap is not made again from the text it gave";
}

TEST_F(DesktopClipboardTest, AScrapClearedBeforeItsTextArrivesGivesTheTextLater) {
    ASSERT_EQ(SDL_SetClipboardText("before"), 0);
    ClearCurrentScrap();
    idle();
    EXPECT_EQ(desktopText(), "before");
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    const std::u16string text = u"later";
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                             static_cast<Size>(text.size() * sizeof(char16_t)), text.data()),
              noErr);
    idle();
    EXPECT_EQ(desktopText(), "later");
}

}  // namespace

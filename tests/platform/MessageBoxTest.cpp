// Message boxes: the answers by keyboard, OK alone answering OK, and the observer of each box.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "platform/MessageBox.h"

namespace testing_platform {
namespace {

using namespace platform;

// Opens boxes over the fixture's window and answers each with a key injected beforehand, then
// compares the returned button id. An observer that lives for the whole test checks the texts and
// counts the boxes.
class MessageBoxTest : public WindowTest {
  protected:
    void TearDown() override {
        // The observer holds a reference to a local of the finished test, so it goes before
        // another box could call it.
        set_message_box_observer(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(MessageBoxTest, KeysAnswerAndTheObserverSeesEachBox) {
    struct Case {
        unsigned style;
        uint32_t key;
        int answer;
    };
    const Case cases[] = {{MB_OKCANCEL, VK_RETURN, IDOK},
                          {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                          {MB_OK | MB_ICONWARNING, VK_ESCAPE, IDOK},
                          {MB_OK, VK_RETURN, IDOK}};
    int seen = 0;
    set_message_box_observer([&](std::string_view text, std::string_view caption, unsigned) {
        EXPECT_EQ(text, "Could not start timer.");
        EXPECT_EQ(caption, "Start Up");
        ++seen;
    });
    for (const Case& c : cases) {
        // The key must go in first: message_box returns only once it has an answer.
        inject_key(c.key, true);
        EXPECT_EQ(message_box(main_, "Could not start timer.", "Start Up", c.style), c.answer)
            << c.style << " " << c.key;
        EXPECT_TRUE(is_window_enabled(main_));
    }
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace testing_platform

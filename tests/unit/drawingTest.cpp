// What the window draws, seen through the headless desktop's recording painter: which control
// lies over which, the colours links are drawn in, the sliced frame, and that drawing changes
// nothing.
#include <gtest/gtest.h>

#include "tests/support/scenarioRunner.h"

namespace bs::testing {
namespace {

using nlohmann::json;

json painted(const std::string& script) {
    ScenarioResult result = runScenario(script + "paint\ndump\n");
    EXPECT_EQ(result.status, 0) << result.error;
    return result.dumps.empty() ? json::array() : result.dumps.back()["painted"];
}

// One short line a call: "fill WxH", "image WxH", "part WxH" (of the image) or "text TEXT".
std::vector<std::string> summary(const json& calls) {
    std::vector<std::string> lines;
    for (const json& call : calls) {
        auto size = [](const json& pair) {
            return std::to_string(pair[0].get<int>()) + "x" + std::to_string(pair[1].get<int>());
        };
        const std::string op = call["op"];
        if (op == "fill")
            lines.push_back("fill " + size(json::array({call["rect"][2], call["rect"][3]})));
        if (op == "image") lines.push_back("image " + size(call["size"]));
        if (op == "imagePart") lines.push_back("part " + size(call["size"]));
        if (op == "text") lines.push_back("text " + call["text"].get<std::string>());
    }
    return lines;
}

// The draw call of the text that starts so, or null.
json textCall(const json& calls, const std::string& start) {
    for (const json& call : calls) {
        if (call["op"] == "text" && call["text"].get<std::string>().rfind(start, 0) == 0) {
            return call;
        }
    }
    return nullptr;
}

json rgba(int r, int g, int b) {
    return json::array({r, g, b, 255});
}

TEST(Drawing, BandsBottomUpAndTheLastControlOfTheTemplateLowest) {
    const std::vector<std::string> frame(9, "part 156x103");
    const std::vector<std::string> under{"fill 287x345"};
    const std::vector<std::string> page{"fill 283x343", "fill 281x342"};
    const std::vector<std::string> chrome{"fill 283x22", "text 眨眼哨兵", "image 28x20",
                                          "image 39x20"};
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> content;
    } cases[] = {
        {"home page",
         "start\n",
         {"image 100x80", "text 「作者」", "text 「博客」", "text 「说明」", "image 197x44",
          "image 16x21", "text 召 唤 眨 眼 哨 兵", "text " + std::string(38, '-'), "text 分钟",
          "text 消息提醒间隔时间: "}},
        // The seconds lie inside the sentence's box, under it: both are transparent.
        {"countdown page",
         "start\nclick 超级按钮EX1\nmove 5 100\n",
         {"image 200x120", "text 「 最小化置托盘」", "text 「 返回 」", "text 60",
          "text 眨眼卫士保驾护航中..\r\n距离下一次提醒还有          秒"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = under;
        for (const auto* part : {&frame, &page, &c.content, &chrome}) {
            expected.insert(expected.end(), part->begin(), part->end());
        }
        EXPECT_EQ(summary(painted(c.script)), expected) << c.name;
    }
}

TEST(Drawing, LinksAreDrawnInTheColourThePointerGivesThem) {
    struct Case {
        std::string script;
        const char* text;
        json color;
    } cases[] = {
        {"start\n", "「博客」", rgba(0, 0, 0)},
        {"start\nmove 147 314\n", "「博客」", rgba(255, 128, 64)},
        {"start\npress 147 314\n", "「博客」", rgba(255, 128, 0)},
        {"start\npress 147 314\nmove 147 200\n", "「博客」", rgba(0, 0, 0)},
        {"start\npress 147 314\nmove 147 200\nmove 147 314\n", "「博客」", rgba(255, 128, 64)},
        {"start\nclick 标签EX1\nmove 5 100\n", "「 支持作者 」", rgba(255, 0, 0)},
        {"start\nclick 标签EX3\nmove 148 165\n", "原作者(网页版)：", rgba(0, 0, 255)},
        // A label without the hover effect keeps its colour under the pointer.
        {"start\nmove 140 170\n", "消息提醒间隔时间: ", rgba(0, 0, 0)},
    };
    for (const Case& c : cases) {
        json call = textCall(painted(c.script), c.text);
        ASSERT_FALSE(call.is_null()) << c.script << c.text;
        EXPECT_EQ(call["color"], c.color) << c.script;
    }
}

TEST(Drawing, TheFrameIsNineSlicedAroundTheWindow) {
    // Corners of 8 pixels as they are, edges and centre stretched to the 287 x 345 window.
    const int from[3][2] = {{0, 8}, {8, 140}, {148, 8}};
    const int fromY[3][2] = {{0, 8}, {8, 87}, {95, 8}};
    const int to[3][2] = {{0, 8}, {8, 271}, {279, 8}};
    const int toY[3][2] = {{0, 8}, {8, 329}, {337, 8}};
    json slices = json::array();
    for (const json& call : painted("start\n")) {
        if (call["op"] == "imagePart") slices.push_back(call);
    }
    ASSERT_EQ(slices.size(), 9u);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const json& slice = slices[size_t(row * 3 + column)];
            EXPECT_EQ(slice["size"], json::array({156, 103}));
            EXPECT_EQ(slice["from"],
                      json::array({from[column][0], fromY[row][0], from[column][1], fromY[row][1]}))
                << row << column;
            EXPECT_EQ(slice["rect"],
                      json::array({to[column][0], toY[row][0], to[column][1], toY[row][1]}))
                << row << column;
        }
    }
}

TEST(Drawing, ButtonsAreDrawnInTheirLook) {
    // The start button pressed is its hover skin sunk by one pixel; the skin's close button has
    // an image for each look.
    json pressed = painted("start\npress 150 268\n");
    json start = nullptr;
    for (const json& call : pressed) {
        if (call["op"] == "image" && call["size"] == json::array({197, 44})) start = call;
    }
    ASSERT_FALSE(start.is_null());
    EXPECT_EQ(start["rect"], json::array({69, 250, 160, 39}));

    auto closeImage = [](const json& calls) {
        for (const json& call : calls) {
            if (call["op"] == "image" && call["size"] == json::array({39, 20}))
                return call["pixels"];
        }
        return json();
    };
    json normal = closeImage(painted("start\n"));
    json hover = closeImage(painted("start\nmove 265 12\n"));
    json down = closeImage(painted("start\npress 265 12\n"));
    json away = closeImage(painted("start\npress 265 12\nmove 100 12\n"));
    EXPECT_NE(normal, hover);
    EXPECT_NE(hover, down);
    EXPECT_NE(normal, down);
    EXPECT_EQ(away, normal);
}

TEST(Drawing, PaintingChangesNothingAndAnimationsAdvanceWithTheClock) {
    ScenarioResult result =
        runScenario("start\npaint\ndump\npaint\ndump\nadvance 1000\npaint\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0], result.dumps[1]);
    // The home animation's frame as drawn follows the frame the clock says is due.
    auto pictureOf = [](const json& dump) {
        for (const json& call : dump["painted"]) {
            if (call["op"] == "image" && call["size"] == json::array({100, 80})) {
                return call["pixels"];
            }
        }
        return json();
    };
    ASSERT_NE(result.dumps[0]["frames"]["图片框EX1"], result.dumps[2]["frames"]["图片框EX1"]);
    EXPECT_NE(pictureOf(result.dumps[0]), pictureOf(result.dumps[2]));
    // A full pass later the same frame is drawn again.
    json later =
        runScenario("start\nadvance 1000\npaint\ndump\nadvance 10400\npaint\ndump\n").dumps;
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(pictureOf(later[0]), pictureOf(later[1]));
    EXPECT_EQ(pictureOf(later[0]), pictureOf(result.dumps[2]));
}

TEST(Drawing, AWindowOffTheScreenDrawsNothing) {
    for (const char* hide : {"click 标签EX15\n", "minimize\n"}) {
        EXPECT_EQ(painted(std::string("start\nclick 超级按钮EX1\n") + hide), json::array()) << hide;
    }
    EXPECT_TRUE(runScenario("start\ndump\n").dumps.at(0)["painted"].is_null());
}

}  // namespace
}  // namespace bs::testing

// What reaches the desktop's opener, with a stand-in xdg-open that records its arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "desktopSession.h"
#include "platform/qt/webOpener.h"

namespace bs {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Each test gets its own temporary folder, and PATH is saved in SetUp and restored in TearDown, so
// a test may point PATH anywhere. An unset PATH is saved as empty.
class WebOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so the template must be a writable array, not a
        // literal.
        char dir[] = "/tmp/bs-opener-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_record = m_dir / "opened.txt";
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        fs::remove_all(m_dir);
    }
    void installOpener() {
        fs::create_directories(m_dir / "bin");
        std::ofstream opener(m_dir / "bin" / "xdg-open");
        opener << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> '"
               << m_record.string() << "'\n";
        opener.close();
        fs::permissions(m_dir / "bin" / "xdg-open", fs::perms::owner_all);
        setenv("PATH", ((m_dir / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    std::vector<std::string> recorded(bool expectSome) {
        // When output is expected, this waits up to 5s for the record to appear, then 100ms more
        // for writing to finish. When nothing is expected, the 300ms wait gives a late opener time
        // to show up.
        if (expectSome) e2e::waitFor([&] { return fs::exists(m_record); }, 5s);
        std::this_thread::sleep_for(expectSome ? 100ms : 300ms);
        std::vector<std::string> lines;
        std::ifstream file(m_record);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    fs::path m_dir, m_record;
    std::string m_oldPath;
};

TEST_F(WebOpenerTest, WebAddressesGoToTheOpenerAsTheirOneArgument) {
    installOpener();
    struct Case {
        const char* verb;
        const char* address;
    };
    // The third address carries a shell command substitution. The check after the loop shows that
    // no file x appeared, so the text reached the opener only as an argument.
    for (Case item : {Case{"", "http://example.org/"}, Case{"open", "https://example.org/?abc"},
                      Case{"", "http://example.org/$(touch%20x)"}}) {
        SCOPED_TRACE(item.address);
        // Removing the record before each case lets each case's lines be compared on their own.
        fs::remove(m_record);
        EXPECT_TRUE(openWebAddress(item.verb, item.address));
        EXPECT_EQ(recorded(true), std::vector<std::string>{item.address});
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(WebOpenerTest, NothingElseIsOpened) {
    installOpener();
    for (const char* address :
         {"file:///etc/passwd", "/etc/passwd", "javascript:alert(1)", "-http://example.org/",
          "http://exa mple.org/", "http:///nohost", ""}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(openWebAddress("", address));
    }
    EXPECT_FALSE(openWebAddress("print", "http://example.org/"));
    EXPECT_FALSE(openWebAddress("edit", "http://example.org/"));
    EXPECT_TRUE(recorded(false).empty());
}

TEST_F(WebOpenerTest, NoOpenerMeansNothingHappens) {
    // PATH names a folder that is never created, so no xdg-open can be found.
    setenv("PATH", (m_dir / "empty").string().c_str(), 1);
    EXPECT_FALSE(openWebAddress("", "http://example.org/"));
}

}  // namespace
}  // namespace bs

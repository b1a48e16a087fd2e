// Writes the seeds of the text fuzz targets from the built-in template: each text setting in code
// page 936 for textNumber (a resource or font name, which stays UTF-8, converted) and in both
// encodings for codec, and each number setting written as the run time writes numbers.
//   bs_fuzz_seeds OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>

#include "platform/codec.h"
#include "runtime/resources.h"
#include "runtime/textNumber.h"
#include "runtime/windowTemplate.h"

namespace {

void writeAll(const std::filesystem::path& folder, const std::set<std::string>& seeds) {
    std::filesystem::create_directories(folder);
    size_t index = 0;
    for (const std::string& seed : seeds) {
        std::ofstream(folder / ("template-" + std::to_string(index++)), std::ios::binary) << seed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bs_fuzz_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const auto source = bs::templateData("mainWindow.json");
    const bs::TemplateSet templates = bs::parseTemplate(std::string(source.begin(), source.end()));
    std::set<std::string> numbers;
    std::set<std::string> texts;
    const auto takeText = [&](const bs::GbkText& text) {
        numbers.insert(text.bytes());
        texts.insert(text.bytes());
        texts.insert(bs::gbkToUtf8(text).bytes());
    };
    const auto take = [&](const bs::Settings& settings) {
        for (const auto& [name, setting] : settings) {
            if (const auto* utf8 = std::get_if<bs::Utf8Text>(&setting)) {
                takeText(bs::utf8ToGbk(*utf8));
            } else if (const auto* text = std::get_if<bs::GbkText>(&std::get<bs::Value>(setting))) {
                takeText(*text);
            } else {
                numbers.insert(
                    bs::numberToText(std::get<int32_t>(std::get<bs::Value>(setting))).bytes());
            }
        }
    };
    for (const bs::WindowTemplate& window : templates.windows) {
        take(window.settings);
        for (const bs::ControlTemplate& control : window.controls) take(control.settings);
    }
    const std::filesystem::path out = argv[1];
    writeAll(out / "textNumber", numbers);
    writeAll(out / "codec", texts);
    return 0;
}

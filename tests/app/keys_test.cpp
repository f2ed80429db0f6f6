// The program's keys are one table (CMainDialog::Keys) and the access keys of its templates: the
// README and the help name every one of them, where it applies, and no key that is neither.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/help_window.h"
#include "app/main_dialog.h"
#include "framework/module.h"
#include "framework/window.h"
#include "readme_resource.h"
#include "res/resource.h"

namespace zendral {
namespace {

using Place = CMainDialog::KeyPlace;
using Names = std::set<std::string>;

// The help topics that tell the keys of each place: a key is told wherever a person can press it.
const std::map<Place, std::vector<UINT>> kTopicsOf = {
    {Place::Windows, {IDD_MAIN, IDD_VALUES, IDD_ABOUT}},
    {Place::MainWindow, {IDD_MAIN, IDD_VALUES, IDD_ABOUT}},
    {Place::TabRow, {IDD_MAIN}},
    {Place::Input, {IDD_VALUES}},
    {Place::LengthBox, {IDD_VALUES}},
    {Place::LengthList, {IDD_VALUES}},
    {Place::Link, {IDD_ABOUT}},
    {Place::TextField, {IDD_VALUES}},
    {Place::Help, {IDD_VALUES}},
};
constexpr UINT kTopics[] = {IDD_MAIN, IDD_VALUES, IDD_ABOUT};

// The keys that `text` names, as the README and the help write them: "F1", "Ctrl+Page Down",
// "Alt+Down Arrow", "arrow keys", "Alt+P". Line breaks count as blanks.
Names KeyNames(const std::string& text) {
    static const std::regex kKey(
        "(?:(?:Ctrl|Shift|Alt)\\+)*(?:F[0-9]{1,2}|Tab|Enter|Esc|Space|Home|End|Page Up|Page Down|"
        "(?:Up|Down|Left|Right) Arrow|arrow keys)(?![A-Za-z0-9])|(?:(?:Ctrl|Shift|Alt)\\+)+[A-Z]"
        "(?![A-Za-z0-9])");
    const std::string flat = std::regex_replace(text, std::regex("\\s+"), " ");
    Names names;
    for (auto match = std::sregex_iterator(flat.begin(), flat.end(), kKey);
         match != std::sregex_iterator(); ++match) {
        names.insert(match->str());
    }
    return names;
}

// The part of `text` from the line `heading` up to the next line that starts with `next`, or to
// the end (always, for no `next`); empty, and a failure, when there is no such heading.
std::string Section(const std::string& text, const std::string& heading, const std::string& next) {
    const std::size_t start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no section \"" << heading << "\"";
        return {};
    }
    const std::size_t end =
        next.empty() ? std::string::npos : text.find("\n" + next, start + heading.size() + 2);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Readme() {
    const std::string_view data = LoadResourceData(RT_README, 1);
    std::string text(data);
    std::erase(text, '\r');
    return text;
}

// The keys that the README tells: its sections on the keyboard and on help.
Names ReadmeKeys() {
    const std::string readme = Readme();
    Names names = KeyNames(Section(readme, "## Using it from the keyboard", "## "));
    names.merge(KeyNames(Section(readme, "## Help", "## ")));
    return names;
}

// The keys that help topic `topic` tells, in its closing section "Keys".
Names TopicKeys(UINT topic) {
    std::string text = HelpText(topic);
    std::erase(text, '\r');
    return KeyNames(Section(text, "Keys", ""));
}

// The access keys of the labels of dialog template `templateId` ("Alt+P" for "&Price:").
Names AccessKeys(UINT templateId) {
    Names names;
    HWND holder = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  ModuleInstance(), nullptr);
    HWND dialog = CreateDialogParamW(
        ModuleInstance(), MAKEINTRESOURCEW(templateId), holder,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    EXPECT_NE(dialog, nullptr) << "template " << templateId;
    for (HWND child = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string text = WindowText(child);
        for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
             at = text.find('&', at + 2)) {
            if (text[at + 1] != '&')
                names.insert(std::string("Alt+") + static_cast<char>(std::toupper(text[at + 1])));
        }
    }
    if (dialog) DestroyWindow(dialog);
    DestroyWindow(holder);
    return names;
}

Names AltLetters(const Names& names) {
    Names letters;
    for (const std::string& name : names) {
        if (name.size() == 5 && name.starts_with("Alt+")) letters.insert(name);
    }
    return letters;
}

Names Without(Names names, const Names& others) {
    for (const std::string& other : others) names.erase(other);
    return names;
}

Names RowNames() {
    Names names;
    for (const CMainDialog::Key& key : CMainDialog::Keys()) names.insert(key.name);
    return names;
}

TEST(Keys, TheReadmeAndTheHelpNameEveryKeyOfTheTableWhereItApplies) {
    const Names readme = ReadmeKeys();
    for (const CMainDialog::Key& key : CMainDialog::Keys()) {
        SCOPED_TRACE(key.name);
        EXPECT_TRUE(readme.contains(key.name)) << "not in the README";
        ASSERT_TRUE(kTopicsOf.contains(key.place));
        for (const UINT topic : kTopicsOf.at(key.place)) {
            EXPECT_TRUE(TopicKeys(topic).contains(key.name)) << "not in help topic " << topic;
        }
    }
}

// A key that the README or the help tells and the program does not have (or no longer has) is
// a promise the program breaks.
TEST(Keys, TheReadmeAndTheHelpNameNoKeyOutsideTheTableAndTheAccessKeys) {
    const Names rows = RowNames();
    const Names values = AccessKeys(IDD_VALUES);
    const Names about = AccessKeys(IDD_ABOUT);
    EXPECT_EQ(values.size(), 7u) << "one for each input";
    EXPECT_EQ(about.size(), 2u) << "one for each link";
    Names all = values;
    all.insert(about.begin(), about.end());

    const Names readme = ReadmeKeys();
    EXPECT_EQ(AltLetters(readme), all) << "the README's access keys";
    for (const std::string& name : Without(readme, all))
        EXPECT_TRUE(rows.contains(name)) << "the README names " << name;

    const std::map<UINT, Names> accessKeysOf = {
        {IDD_MAIN, {}}, {IDD_VALUES, values}, {IDD_ABOUT, about}};
    for (const UINT topic : kTopics) {
        SCOPED_TRACE("help topic " + std::to_string(topic));
        const Names told = TopicKeys(topic);
        EXPECT_EQ(AltLetters(told), accessKeysOf.at(topic));
        for (const std::string& name : Without(told, accessKeysOf.at(topic)))
            EXPECT_TRUE(rows.contains(name)) << "the help names " << name;
    }
}

// Two rows of one key in one place: the second is never reached, and the table says two things.
TEST(Keys, NoRowRepeatsTheKeyOfAnotherInTheSamePlace) {
    const auto keys = CMainDialog::Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const bool same = keys[i].chord.key == keys[j].chord.key &&
                              keys[i].chord.held == keys[j].chord.held &&
                              keys[i].chord.either == keys[j].chord.either &&
                              keys[i].place == keys[j].place;
            EXPECT_FALSE(same) << keys[i].name << ", rows " << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace zendral

/*
 * Reads a JSON list of mails and runs the panel that lists, filters, opens and completes them.
 * LoadMails picks the file for the current language and hands its text to ReadMails, where
 * MailsReader fills `data` as the parser reports events. GeneratingData makes a row per readable
 * mail, up to kListed, and writes the mail's index into the row's name; clicks, filters and
 * language changes find their mail by that name. ShowMail keeps the opened mail in CurMail, which
 * ConfirmTask needs to save the done flag. `data` has to be loaded before rows are built, and
 * IsDone overwrites the shared PlayerPrefIndex.
 */
#include "computer/Mail_Manager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include <nlohmann/json.hpp>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameManager.h"

const vb::Vec4 Mail_Manager::kMarkerYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const vb::Vec4 Mail_Manager::kLabelText{0.2f, 0.4f, 0.6f, 1.0f};

namespace {

// ReadMails puts the file's bare array behind this prefix, which makes it the "users" member of an
// object. The same 9 characters are taken off error positions again, so both places use the
// constant.
constexpr std::string_view kWrapOpen = "{\"users\":";
const vb::Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
const vb::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The order matters: finish_record copies members_[0], [1] and [2] into Name, Subject and
// Description, and when several are bad the first in this order is the one reported.
constexpr const char* kMembers[] = {"Name", "Subject", "Description"};

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

// The index a list row carries in its name; -1 for anything that is not a row.
int row_index(const vb::Node& row) {
    const std::string& name = row.name();
    int value = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be a number: "7" gives 7, while "7b", an empty name and
    // "MailFileNotice" give -1. A negative number comes back as it is, so callers test for below
    // 0.
    if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return -1;
    return value;
}

// Accepts a null node, so a lookup on a child that may be missing needs just one test, on the
// result.
template <class T>
T* behaviour_of(vb::Node* node) {
    return node ? node->get<T>() : nullptr;
}

// Lines count from 1. An offset past the end is clamped, so an error reported at the end of the
// input still gets a line.
int line_of(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Reads the wrapped file event by event and keeps every record completed before anything goes
// wrong, so a fault late in the file (a number too large to hold, a cut-off end) costs only the
// mails after it.
class MailsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit MailsReader(Mails& out) : out_(out) {}

    std::string first_fault;
    int faults = 0;
    bool users_seen = false;      // the wrapper's "users" member was an array
    bool users_not_list = false;  // it was something else
    bool broken = false;          // the text stopped being JSON at `broken_at`
    bool number_too_large = false;
    std::size_t broken_at = 0;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool string(string_t& value) override {
        // Depth 3 is directly inside a record. Strings elsewhere go to scalar(), so a bare string
        // in the list becomes a faulty mail and one nested deeper is ignored. A repeated member
        // overwrites the earlier one.
        if (depth_ == 3 && in_record_) {
            if (Member* m = member()) {
                m->state = Member::text;
                m->value = std::move(value);
            }
            return true;
        }
        return scalar();
    }
    // Keys deeper than a record are ignored, so a "Name" inside a nested object can't replace the
    // mail's own.
    bool key(string_t& name) override {
        if (depth_ == 1) root_key_ = name;
        if (depth_ == 3) member_ = name;
        return true;
    }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    // Returning false ends the parse; records finished by then stay in out_. Id 406 is nlohmann's
    // error for a number out of range, which gets a message of its own.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) override {
        broken = true;
        number_too_large = e.id == 406;
        broken_at = position;
        return false;
    }

private:
    struct Member {
        enum State { absent, text, not_text } state = absent;
        std::string value;
    };

    // Returns null for a member the mail has no field for; its value is then dropped without
    // counting as a fault.
    Member* member() {
        for (std::size_t i = 0; i < std::size(kMembers); ++i)
            if (member_ == kMembers[i]) return &members_[i];
        return nullptr;
    }

    // A value that is no text, as a whole element or a member.
    bool scalar() {
        if (depth_ == 1 && root_key_ == "users") users_not_list = true;
        // A bare value still takes a place in the list: in [5, {...}] the 5 becomes unreadable
        // mail 0 and the object stays mail 1.
        if (depth_ == 2 && in_users_) finish_record("is not a record of Name, Subject and Description");
        if (depth_ == 3 && in_record_) {
            if (Member* m = member()) m->state = Member::not_text;
        }
        return true;
    }

    // Called for objects and arrays alike, before depth_ rises. The wrapper takes depth_ from 0 to
    // 1, the list to 2 and a record to 3, and the branches test the depth the value is found at.
    bool open(bool object) {
        if (depth_ == 1 && root_key_ == "users") {
            if (object) {
                users_not_list = true;
            } else {
                // As a reader of the whole text would, the last "users" wins.
                out_.users.clear();
                out_.readable.clear();
                first_fault.clear();
                faults = 0;
                users_seen = true;
                users_not_list = false;
                in_users_ = true;
                users_depth_ = depth_ + 1;
            }
        } else if (depth_ == 2 && in_users_) {
            in_record_ = object;
            element_depth_ = depth_ + 1;
            // Without this reset, a member missing from this record would keep the previous
            // record's state.
            for (Member& m : members_) m = Member{};
            member_.clear();
        } else if (depth_ == 3 && in_record_) {
            // An object or array as the value of a known member makes that member no text; what is
            // inside it is skipped by depth.
            if (Member* m = member()) m->state = Member::not_text;
        }
        ++depth_;
        return true;
    }

    // depth_ drops first, so depth_ + 1 is the level being left. Leaving a record gives 2 + 1,
    // equal to element_depth_; leaving the list gives 1 + 1, equal to users_depth_. Something
    // nested in a record leaves level 4 and matches neither.
    bool close() {
        --depth_;
        if (in_users_ && depth_ + 1 == element_depth_ && depth_ == 2) {
            if (!in_record_) {
                finish_record("is not a record of Name, Subject and Description");
            } else {
                std::string fault;
                // Stops at the first bad member, so a record with several faults counts once in
                // `faults`.
                for (std::size_t i = 0; i < std::size(kMembers) && fault.empty(); ++i) {
                    if (members_[i].state == Member::absent)
                        fault = std::string("has no \"") + kMembers[i] + "\"";
                    else if (members_[i].state == Member::not_text)
                        fault = std::string("'s \"") + kMembers[i] + "\" is not a text";
                }
                finish_record(fault);
            }
            in_record_ = false;
            element_depth_ = 0;
        } else if (in_users_ && depth_ + 1 == users_depth_) {
            in_users_ = false;
        }
        return true;
    }

    // One element of the list done: a mail, or its fault.
    void finish_record(std::string fault) {
        // The list's size before the push is this element's index in the file, because faulty
        // elements are pushed too.
        const std::size_t index = out_.users.size();
        MailData mail;
        if (fault.empty()) {
            mail.Name = std::move(members_[0].value);
            mail.Subject = std::move(members_[1].value);
            mail.Description = std::move(members_[2].value);
        } else {
            const std::string which = "mail " + std::to_string(index);
            // Reads "mail 3 has no ..." or "mail 3's ... is not a text", with mails counted from
            // 0. Later faults raise the count but leave this first text alone.
            if (first_fault.empty()) first_fault = which + (fault.starts_with("'s") ? "" : " ") + fault;
            ++faults;
        }
        // Room is made in `readable` before `users` grows, so a failed allocation here can't leave
        // `users` one entry longer than `readable`.
        out_.readable.reserve(index + 1);
        out_.users.push_back(std::move(mail));
        out_.readable.push_back(fault.empty());
    }

    Mails& out_;
    int depth_ = 0;
    std::string root_key_;
    std::string member_;
    bool in_users_ = false;
    bool in_record_ = false;
    int users_depth_ = 0;
    int element_depth_ = 0;
    Member members_[std::size(kMembers)];
};

// How wide a character may be drawn, in ems, erring wide: the list cuts by this guess, since the
// font is the renderer's business.
float em_width(char32_t c) { return c < 0x80 ? 0.62f : 1.0f; }

// Decodes the UTF-8 character at `at` and sets `length` to its bytes. E2 80 A6 has a three-byte
// lead: E2 & 0x0F is 2, and the six low bits of each following byte are shifted in, giving U+2026.
// `at` must be inside `s`.
char32_t next_code_point(std::string_view s, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(s[at]);
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut off by the end of the text is taken as a single byte. `length` is at least 1
    // in every case, so a loop stepping by it always ends.
    if (at + length > s.size()) length = 1;
    if (length == 1) return lead;
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return c;
}

// A list row's line: line breaks read as spaces, and a text too long for `ems` is cut at a
// character with an ellipsis, so it never runs past the row.
std::string one_line(std::string_view text, float ems) {
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::string out;
    float used = 0.0f;
    std::size_t fits = std::string::npos;  // bytes that fit with the ellipsis after them
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        const char32_t c = next_code_point(text, at, length);
        const float width = em_width(c);
        // Remembers the last cut that leaves one em for the ellipsis, but doesn't cut yet, since
        // the text may still fit whole. With 3 ems, "Hell" takes 2.48 and stays; "Hello" takes
        // 3.10 and becomes "Hel" plus the ellipsis.
        if (fits == std::string::npos && used + width > ems - 1.0f) fits = out.size();
        used += width;
        if (used > ems) {
            // `fits` is set by now: a width that passes `ems` has also passed `ems` - 1.
            out.resize(fits);
            // No dangling joiner or blank before the ellipsis.
            while (!out.empty() && (out.back() == ' ' || out.ends_with("\xE2\x80\x8D"))) {
                out.resize(out.back() == ' ' ? out.size() - 1 : out.size() - 3);
            }
            return out += kEllipsis;
        }
        if (c == '\n' || c == '\r' || c == '\t')
            out += ' ';
        else
            out.append(text, at, length);
    }
    return out;
}

// The ems a list label has room for on its one line.
float label_ems(const vb::TextLabel& label) {
    const auto* rect = label.node().get<vb::UiRect>();
    const float width = rect ? rect->size_delta().x : 0.0f;
    // The floor of 1 keeps a zero font size from dividing by zero. A label 340 wide at size 20 has
    // room for 17 ems.
    const float size = std::max(label.font_size(), 1.0f);
    return width > 0.0f ? width / size : Mail_Manager::kListLineEms;
}

}  // namespace

void ReadMails(std::string_view text, std::string_view where, Mails& out, std::size_t cut_at, std::string_view remedy) {
    out = Mails{};
    // The parser accepts a byte order mark only at the very start of its input, and the wrapper's
    // prefix would push it into the middle.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string sentence_start = "The mail file " + std::string(where) + " could not be read: ";
    const std::string what_to_do = "; " + std::string(remedy) + ".";

    MailsReader reader(out);
    try {
        std::string wrapped;
        wrapped.reserve(text.size() + kWrapOpen.size() + 1);
        wrapped += kWrapOpen;
        wrapped += text;
        wrapped += '}';
        nlohmann::json::sax_parse(wrapped, &reader);
    } catch (const std::exception& e) {
        // Whatever else goes wrong reading it (memory above all) is the file's fault too: the
        // mails read so far stay.
        const std::size_t kept = std::min(out.users.size(), out.readable.size());
        out.users.resize(kept);
        out.readable.resize(kept);
        const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
        out.problem = sentence_start +
                      (memory ? std::string("there is not enough memory to read it")
                              : "reading it failed (" + std::string(e.what()) + ")") +
                      what_to_do;
        return;
    }
    const auto kept = [&] {
        const std::size_t n = static_cast<std::size_t>(std::count(out.readable.begin(), out.readable.end(), true));
        return n == 0 ? std::string() : " (the " + std::to_string(n) + " mails before it are listed)";
    };
    // Tested before `broken`, because a text cut at the cap normally ends inside a record. The
    // size is then the real reason, not the syntax error it causes. The shift turns bytes into
    // MiB: 4194304 gives 4.
    if (cut_at > 0) {
        out.problem = sentence_start + "it is larger than the " + std::to_string(cut_at >> 20) +
                      " MiB the game reads of a mail file, so only the mails in its first " +
                      std::to_string(cut_at >> 20) + " MiB are listed" + what_to_do;
        return;
    }
    if (reader.broken) {
        // Turns a position in the wrapped text into an offset in the file's text. Positions count
        // characters read, hence the extra 1: position 12 gives 12 - 9 - 1 = 2. The test keeps the
        // unsigned subtraction from wrapping below zero.
        const std::size_t at = reader.broken_at > kWrapOpen.size() ? reader.broken_at - kWrapOpen.size() - 1 : 0;
        const std::string line = std::to_string(line_of(text, at));
        out.problem = sentence_start +
                      (reader.number_too_large ? "a number in it is too large to read (broken near line " + line + ")"
                                               : "it is not a list of mails (broken near line " + line + ")") +
                      kept() + what_to_do;
        return;
    }
    // Valid JSON of the wrong shape, such as a single object or number. Mails from an earlier
    // "users" array are dropped too, since the last one decides.
    if (!reader.users_seen || reader.users_not_list) {
        out.users.clear();
        out.readable.clear();
        out.problem = sentence_start + "it is not a list of mails" + what_to_do;
        return;
    }
    // A faulty record is reported ahead of a short list, and just the first is spelled out: three
    // faults read as the first "(and 2 more)".
    if (!reader.first_fault.empty()) {
        std::string fault = reader.first_fault;
        if (reader.faults > 1) fault += " (and " + std::to_string(reader.faults - 1) + " more)";
        out.problem = sentence_start + fault + what_to_do;
    } else if (out.users.size() < static_cast<std::size_t>(Mail_Manager::kListed)) {
        out.problem = sentence_start + "it holds " + std::to_string(out.users.size()) + " mails of the " +
                      std::to_string(Mail_Manager::kListed) + " the shop needs" + what_to_do;
    }
}

// The flag's key depends on PlayerPrefIndex, so that has to be set before reading or writing. A
// mail never saved reads as 0, not done.
int Mail_Manager::TaskComplete() const { return world().prefs().get_int(SavedKeys::TaskComplete(PlayerPrefIndex), 0); }

void Mail_Manager::set_TaskComplete(int value) const {
    world().prefs().set_int(SavedKeys::TaskComplete(PlayerPrefIndex), value);
}

// Moves PlayerPrefIndex to `mail` and leaves it there, so code that needs another index afterwards
// must set it again.
bool Mail_Manager::IsDone(int mail) {
    PlayerPrefIndex = mail;
    return TaskComplete() == 1;
}

void Mail_Manager::on_created() {
    LoadMails();
    if (auto* texts = world().find_service<vb::TextCatalogue>())
        texts->changed().add(*this, [this] { LanguageChanged(); });
}

std::string Mail_Manager::MailFileOfLanguage() const {
    const std::string& language = vb::texts_of(world()).language();
    if (language == vb::TextCatalogue::kEnglish) return MaildataFile;
    // mails.json -> mails.de.json
    std::string file = MaildataFile;
    // Uses the last dot, so "a.b.json" becomes "a.b.de.json"; a name without a dot gets the
    // language at its end.
    const std::size_t dot = file.rfind('.');
    file.insert(dot == std::string::npos ? file.size() : dot, "." + language);
    const vb::Assets* assets = world().find_service<vb::Assets>();
    if (assets && !assets->find(file).empty()) return file;
    vb::log::warn("there are no mails in " + file + "; the English ones are shown");
    return MaildataFile;
}

// The rows and the mail being read show the mails of the new language; what is done stays done.
void Mail_Manager::LanguageChanged() {
    // The rows are kept and only their texts change, so their buttons and done marks survive.
    LoadMails();
    vb::Node* list = MailPanel.get();
    if (!list) return;
    for (std::size_t k = 0; k < list->child_count(); ++k) {
        vb::Node& row = *list->child(k);
        const int i = row_index(row);
        // Passes over the notice line, whose name is no number, and rows whose index the new file
        // doesn't reach.
        if (i < 0 || i >= static_cast<int>(data.users.size())) continue;
        const MailData& mail = data.users[static_cast<std::size_t>(i)];
        if (auto* sender = behaviour_of<vb::TextLabel>(row.child(0)))
            sender->set_text(one_line(mail.Name, label_ems(*sender)));
        if (auto* subject = behaviour_of<vb::TextLabel>(row.child(1)))
            subject->set_text(one_line(mail.Subject, label_ems(*subject)));
    }
    vb::Node* view = Mail.get();
    // CurMail may be -1 or past the end of the new list, and MailText indexes without a check.
    if (!view || CurMail < 0 || CurMail >= static_cast<int>(data.users.size())) return;
    if (vb::Node* holder = view->child(0))
        if (auto* text = holder->get_in_children<vb::TextLabel>(true)) text->set_text(MailText(CurMail));
}

void Mail_Manager::LoadMails() {
    const std::string chosen = MailFileOfLanguage();
    const vb::Assets* assets = world().find_service<vb::Assets>();
    vb::Assets::Text file;
    std::size_t cut_at = 0;
    if (assets) {
        // Read only up to the cap: a huge file would otherwise take seconds and all the memory
        // there is before failing. When it cannot be opened here, the assets say why.
        const std::filesystem::path found = assets->find(chosen);
        std::ifstream in;
        if (!found.empty()) in.open(found, std::ios::binary);
        if (in.is_open()) {
            file.path = found;
            // One byte more than the cap is asked for: getting it proves the file is larger, while
            // a file of exactly the cap is not reported as cut.
            file.text.resize(kMailFileCap + 1);
            in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
            file.text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
            // Reading a file shorter than the buffer sets the eof and fail bits, which is the
            // normal case here. Only a real read error sets bad.
            file.ok = !in.bad();
            if (file.text.size() > kMailFileCap) {
                file.text.resize(kMailFileCap);
                cut_at = kMailFileCap;
            }
        }
        if (!file.ok) file = assets->read_text(chosen);
    } else {
        file.error = "the game's data file " + chosen + " is missing (the game was started without its data folder)";
    }
    if (file.ok) {
        ReadMails(file.text, file.path.string(), data, cut_at,
                  assets->chosen() ? "check the " + chosen + " of the folder given with --assets"
                                   : std::string(kReinstallToRestore));
    } else {
        data = Mails{};
        data.problem = "The mail file could not be read: " + file.error + ".";
    }
    if (!data.problem.empty()) vb::log::warn(data.problem);
}

void Mail_Manager::on_enabled() {
    // Rows are appended to the list, so building again on a later enable would show every mail
    // twice.
    if (built_) return;
    built_ = true;
    GeneratingData();
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
}

void Mail_Manager::GeneratingData() {
    vb::Node* list = MailPanel.get();
    if (!list || !MailCell) return;
    vb::Vec4 marker = kClear;
    const int count = std::min<int>(kListed, static_cast<int>(data.users.size()));
    for (int i = 0; i < count; ++i) {
        // An unreadable mail gets no row, but the others keep their file index as name. With mail
        // 2 unreadable, the third row made is named "3", so a row's position can't stand in for
        // its mail.
        if (!data.readable[static_cast<std::size_t>(i)]) continue;
        vb::Node& row = world().instantiate(*MailCell, list);
        vb::Button* button = row.get<vb::Button>();
        vb::Image* mark = behaviour_of<vb::Image>(row.child(2));
        if (IsDone(i)) {
            if (mark) mark->set_picture(DoneMail);
            if (button) button->set_interactable(false);
        } else {
            marker = kMarkerYellow;
        }
        // The handler carries no index; ShowMail works it out from the name of the selected row.
        if (button) button->on_click().add(*this, [this] { ShowMail(); });
        row.set_name(std::to_string(i));
        const MailData& mail = data.users[static_cast<std::size_t>(i)];
        if (auto* sender = behaviour_of<vb::TextLabel>(row.child(0)))
            sender->set_text(one_line(mail.Name, label_ems(*sender)));
        if (auto* subject = behaviour_of<vb::TextLabel>(row.child(1)))
            subject->set_text(one_line(mail.Subject, label_ems(*subject)));
        if (mark) mark->set_color(marker);
    }
    ShowNotice();
}

// The list says why mails are missing rather than stand empty.
void Mail_Manager::ShowNotice() {
    if (data.problem.empty() || !MailFileNotice || !MailPanel) return;
    vb::Node& line = world().instantiate(*MailFileNotice, MailPanel.get());
    // A name that is no number makes row_index return -1, so the label filters leave the line
    // visible and it can't be opened as a mail.
    line.set_name("MailFileNotice");
    if (auto* text = line.get_in_children<vb::TextLabel>(true)) text->set_text(data.problem);
}

void Mail_Manager::Select_Label(int label) {
    click_sound();
    // The label already shown needs no repainting or filtering; the click is still heard.
    if (label == curLabel) return;
    vb::Node* labels = MailLabels.get();
    auto paint = [labels](int index, const vb::Vec4& background, const vb::Vec4& text) {
        vb::Node* tab = labels && index >= 0 ? labels->child(static_cast<std::size_t>(index)) : nullptr;
        if (!tab) return;
        if (auto* image = tab->get<vb::Image>()) image->set_color(background);
        if (auto* caption = behaviour_of<vb::TextLabel>(tab->child(0))) caption->set_color(text);
    };
    paint(curLabel, kClear, kLabelText);
    paint(label, kWhite, kWhite);
    // Set after the old tab is repainted, which needs the previous value, and before
    // Label_Selected, which filters by the new one.
    curLabel = label;
    Label_Selected();
}

// Applies curLabel to the rows: 0 shows all of them, 1 the done ones and any other value those not
// done. Calling IsDone for each row leaves PlayerPrefIndex at the last one checked.
void Mail_Manager::Label_Selected() {
    vb::Node* list = MailPanel.get();
    if (!list) return;
    for (std::size_t c = 0; c < list->child_count(); ++c) {
        vb::Node& row = *list->child(c);
        const int index = row_index(row);
        if (index < 0) continue;
        const bool done = IsDone(index);
        if (curLabel == 0) {
            row.set_active(true);
        } else if (curLabel == 1) {
            row.set_active(done);
            if (done) {
                // The row may have been built before its mail was completed, so the done look is
                // applied again here.
                if (auto* mark = behaviour_of<vb::Image>(row.child(2))) mark->set_picture(DoneMail);
                if (auto* button = row.get<vb::Button>()) button->set_interactable(false);
            }
        } else {
            row.set_active(!done);
        }
    }
}

// `index` must be within data.users; the callers check it. The order of the arguments has to match
// the placeholders of the "mail.text" entry.
std::string Mail_Manager::MailText(int index) const {
    const MailData& mail = data.users[static_cast<std::size_t>(index)];
    return vb::tr_format(world(), "mail.text", {mail.Name, WebmailSuffix, mail.Subject, mail.Description});
}

void Mail_Manager::ShowMail() {
    const vb::EventSystem* events = world().find_service<vb::EventSystem>();
    const vb::Node* pressed = events ? events->selected() : nullptr;
    // Only a row of the list names a mail; the label tabs carry index names too.
    const int index = pressed && pressed->parent() == MailPanel.get() ? row_index(*pressed) : -1;
    if (index < 0 || index >= static_cast<int>(data.users.size()) || !data.readable[static_cast<std::size_t>(index)])
        return;
    // Set before the view is looked up, so ConfirmTask knows the mail even when there is no
    // reading view.
    CurMail = index;
    vb::Node* view = Mail.get();
    if (!view) return;
    // The text may sit in a scrolling view of its own; a new mail is read from its top.
    if (vb::Node* holder = view->child(0)) {
        if (auto* text = holder->get_in_children<vb::TextLabel>(true)) text->set_text(MailText(index));
        if (auto* scroll = holder->get_in_children<vb::ScrollView>(true)) scroll->set_vertical_position(1.0f);
    }
    view->set_active(true);
}

// Starts the order without marking the mail done; that is left to ConfirmTask. Each helper is
// optional and skipped when absent, and GM is empty if on_enabled found no main camera.
void Mail_Manager::AssignTask() {
    GlobalValues::useRay = true;
    if (Instruction::instance) {
        Instruction::instance->Set_Instruction(vb::tr(world(), "instruction.pick_from_b"), false);
        Instruction::instance->ActiveParticle(1);
    }
    click_sound();
    if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(1);
    if (UITutorialManager::Instance) UITutorialManager::Instance->activeNext(8);
    if (GameManager* gm = GM.get()) gm->GeneratePC();
}

void Mail_Manager::ConfirmTask() {
    if (CurMail < 0) return;
    // Has to come before set_TaskComplete, which builds its key from this index; filtering the
    // list has usually left it at another mail.
    PlayerPrefIndex = CurMail;
    set_TaskComplete(1);
    vb::log::diag("mail " + std::to_string(CurMail) + " marked done");
    // Filters again once the flag is saved, so the mail leaves the list of open ones at once if
    // that label is showing.
    Label_Selected();
}

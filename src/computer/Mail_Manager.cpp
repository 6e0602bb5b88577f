#include "computer/Mail_Manager.h"

#include <algorithm>
#include <charconv>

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
#include "engine/ui/text_label.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameManager.h"

const vb::Vec4 Mail_Manager::kMarkerYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const vb::Vec4 Mail_Manager::kLabelText{0.2f, 0.4f, 0.6f, 1.0f};

namespace {

constexpr std::string_view kWrapOpen = "{\"users\":";
const vb::Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
const vb::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char* kMembers[] = {"Name", "Subject", "Description"};

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

// The index a list row carries in its name; -1 for anything that is not a row.
int row_index(const vb::Node& row) {
    const std::string& name = row.name();
    int value = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return -1;
    return value;
}

template <class T>
T* behaviour_of(vb::Node* node) {
    return node ? node->get<T>() : nullptr;
}

int line_of(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// What is wrong with one record, or empty when it reads.
std::string record_fault(const nlohmann::json& record, std::size_t index) {
    const std::string which = "mail " + std::to_string(index);
    if (!record.is_object()) return which + " is not a record of Name, Subject and Description";
    for (const char* member : kMembers) {
        const auto it = record.find(member);
        if (it == record.end()) return which + " has no \"" + member + "\"";
        if (!it->is_string()) return which + "'s \"" + member + "\" is not a text";
    }
    return {};
}

}  // namespace

void ReadMails(std::string_view text, std::string_view where, Mails& out, std::string_view remedy) {
    out = Mails{};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string sentence_start = "The mail file " + std::string(where) + " could not be read: ";
    const std::string what_to_do = "; " + std::string(remedy) + ".";

    std::string wrapped;
    wrapped.reserve(text.size() + kWrapOpen.size() + 1);
    wrapped += kWrapOpen;
    wrapped += text;
    wrapped += '}';
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(wrapped);
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t at = e.byte > kWrapOpen.size() ? e.byte - kWrapOpen.size() - 1 : 0;
        out.problem = sentence_start + "it is not a list of mails (broken near line " +
                      std::to_string(line_of(text, at)) + ")" + what_to_do;
        return;
    }
    const auto users = root.find("users");
    if (users == root.end() || !users->is_array()) {
        out.problem = sentence_start + "it is not a list of mails" + what_to_do;
        return;
    }

    std::string first_fault;
    int faults = 0;
    for (std::size_t i = 0; i < users->size(); ++i) {
        const nlohmann::json& record = (*users)[i];
        std::string fault = record_fault(record, i);
        const bool ok = fault.empty();
        MailData mail;
        if (ok) {
            mail.Name = record["Name"].get<std::string>();
            mail.Subject = record["Subject"].get<std::string>();
            mail.Description = record["Description"].get<std::string>();
        } else {
            if (first_fault.empty()) first_fault = std::move(fault);
            ++faults;
        }
        out.readable.push_back(ok);
        out.users.push_back(std::move(mail));
    }
    if (!first_fault.empty()) {
        if (faults > 1) first_fault += " (and " + std::to_string(faults - 1) + " more)";
        out.problem = sentence_start + first_fault + what_to_do;
    } else if (users->size() < static_cast<std::size_t>(Mail_Manager::kListed)) {
        out.problem = sentence_start + "it holds " + std::to_string(users->size()) + " mails of the " +
                      std::to_string(Mail_Manager::kListed) + " the shop needs" + what_to_do;
    }
}

int Mail_Manager::TaskComplete() const {
    return world().prefs().get_int(SavedKeys::TaskComplete(PlayerPrefIndex), 0);
}

void Mail_Manager::set_TaskComplete(int value) const {
    world().prefs().set_int(SavedKeys::TaskComplete(PlayerPrefIndex), value);
}

bool Mail_Manager::IsDone(int mail) {
    PlayerPrefIndex = mail;
    return TaskComplete() == 1;
}

void Mail_Manager::on_created() {
    const vb::Assets* assets = world().find_service<vb::Assets>();
    vb::Assets::Text file;
    if (assets) {
        file = assets->read_text(MaildataFile);
    } else {
        file.error = "the game's data file " + MaildataFile + " is missing (the game was started without its data folder)";
    }
    if (file.ok) {
        ReadMails(file.text, file.path.string(), data,
                  assets->chosen() ? "check the mails.json of the folder given with --assets" : kReinstallToRestore);
    } else {
        data = Mails{};
        data.problem = "The mail file could not be read: " + file.error + ".";
    }
    if (!data.problem.empty()) vb::log::warn(data.problem);
}

void Mail_Manager::on_enabled() {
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
        if (button) button->on_click().add(*this, [this] { ShowMail(); });
        row.set_name(std::to_string(i));
        const MailData& mail = data.users[static_cast<std::size_t>(i)];
        if (auto* sender = behaviour_of<vb::TextLabel>(row.child(0))) sender->set_text(mail.Name);
        if (auto* subject = behaviour_of<vb::TextLabel>(row.child(1))) subject->set_text(mail.Subject);
        if (mark) mark->set_color(marker);
    }
    ShowNotice();
}

// The list says why mails are missing rather than stand empty.
void Mail_Manager::ShowNotice() {
    if (data.problem.empty() || !MailFileNotice || !MailPanel) return;
    vb::Node& line = world().instantiate(*MailFileNotice, MailPanel.get());
    line.set_name("MailFileNotice");
    if (auto* text = line.get_in_children<vb::TextLabel>(true)) text->set_text(data.problem);
}

void Mail_Manager::Select_Label(int label) {
    click_sound();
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
    curLabel = label;
    Label_Selected();
}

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
                if (auto* mark = behaviour_of<vb::Image>(row.child(2))) mark->set_picture(DoneMail);
                if (auto* button = row.get<vb::Button>()) button->set_interactable(false);
            }
        } else {
            row.set_active(!done);
        }
    }
}

std::string Mail_Manager::MailText(int index) const {
    const MailData& mail = data.users[static_cast<std::size_t>(index)];
    return "From : " + mail.Name + WebmailSuffix + " \n Subject : " + mail.Subject + "\n\n Hi There !\n       " +
           mail.Description;
}

void Mail_Manager::ShowMail() {
    const vb::EventSystem* events = world().find_service<vb::EventSystem>();
    const vb::Node* pressed = events ? events->selected() : nullptr;
    // Only a row of the list names a mail; the label tabs carry index names too.
    const int index = pressed && pressed->parent() == MailPanel.get() ? row_index(*pressed) : -1;
    if (index < 0 || index >= static_cast<int>(data.users.size()) || !data.readable[static_cast<std::size_t>(index)])
        return;
    CurMail = index;
    vb::Node* view = Mail.get();
    if (!view) return;
    if (auto* text = behaviour_of<vb::TextLabel>(view->child(0))) text->set_text(MailText(index));
    view->set_active(true);
}

void Mail_Manager::AssignTask() {
    GlobalValues::useRay = true;
    if (Instruction::instance) {
        Instruction::instance->Set_Instruction("Pick Pc From Table 'B'", false);
        Instruction::instance->ActiveParticle(1);
    }
    click_sound();
    if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(1);
    if (UITutorialManager::Instance) UITutorialManager::Instance->activeNext(8);
    if (GameManager* gm = GM.get()) gm->GeneratePC();
}

void Mail_Manager::ConfirmTask() {
    if (CurMail < 0) return;
    PlayerPrefIndex = CurMail;
    set_TaskComplete(1);
    vb::log::diag("mail " + std::to_string(CurMail) + " marked done");
    Label_Selected();
}

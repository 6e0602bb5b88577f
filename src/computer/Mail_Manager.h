#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
struct Picture;
struct Template;
}  // namespace vb
class GameManager;

// One mail of the shipped mail file: a customer's repair order.
struct MailData {
    std::string Name;
    std::string Subject;
    std::string Description;
};

// The mail file as read: every record in file order (a record that could not be read stays in
// its place, unread, so the indices of the others keep their meaning), and what went wrong.
struct Mails {
    std::vector<MailData> users;
    std::vector<bool> readable;  // one per entry of users
    std::string problem;         // empty when the whole file was read
};

// What to do about a broken mail file that came with the game.
inline constexpr std::string_view kReinstallToRestore = "reinstall the game to restore it";
// Reads the mail file's text (a JSON array of mail records) into `out`; `where` names the file
// in the messages, `remedy` what to do about it. Never throws: whatever cannot be read is left
// out and said in `out.problem`, and every record before a fault is kept. `cut_at`, when not 0,
// says the text is the file's first `cut_at` bytes only.
void ReadMails(std::string_view text, std::string_view where, Mails& out, std::size_t cut_at = 0,
               std::string_view remedy = kReinstallToRestore);

// The mail client of the desktop's e-mail panel: lists the first ten mails of the shipped file,
// filters them by label, shows one in the reading view, and takes its repair order.
class Mail_Manager : public vb::Behaviour {
public:
    vb::Ref<vb::Node> MailLabels;  // child i: label i, an image with its text as child 0
    int curLabel = 0;
    std::string MaildataFile = "mails.json";  // the shipped file, found through the assets
    Mails data;
    vb::Ref<vb::Node> MailPanel;  // row i is child i
    const vb::Template* MailCell = nullptr;
    vb::Ref<vb::Node> Mail;  // the reading view; child 0 holds the text
    const vb::Picture* DoneMail = nullptr;
    int PlayerPrefIndex = 1;
    int CurMail = -1;  // none shown yet
    vb::Ref<GameManager> GM;
    // Appended to a sender's name so that it reads as an address.
    std::string WebmailSuffix = "@voltmail.com";
    // The template of the list's line that says the mail file could not be read: a text.
    const vb::Template* MailFileNotice = nullptr;

    // Saved done flag of mail PlayerPrefIndex.
    int TaskComplete() const;
    void set_TaskComplete(int value) const;
    bool IsDone(int mail);

    void Select_Label(int label);
    void ShowMail();
    void AssignTask();
    void ConfirmTask();
    void GeneratingData();

    static constexpr int kListed = 10;
    // The most of the mail file that is read: ten mails take a few KiB, and a file far larger
    // than that is not one the game shipped.
    static constexpr std::size_t kMailFileCap = std::size_t{4} << 20;
    // Room on a list row's line, in ems, when its label has no width of its own.
    static constexpr float kListLineEms = 34.0f;
    static const vb::Vec4 kMarkerYellow;
    static const vb::Vec4 kLabelText;

    // The reading view's text for mail `index`.
    std::string MailText(int index) const;

protected:
    void on_created() override;
    void on_enabled() override;

private:
    void LoadMails();
    // The language's own mail file (mails.de.json beside mails.json), when there is one.
    std::string MailFileOfLanguage() const;
    void LanguageChanged();
    void Label_Selected();
    void ShowNotice();
    bool built_ = false;
};

// What scripts may reach of Mail_Manager (Mail_Manager_bindings.cpp).
void bind_Mail_Manager(vb::Bindings& bindings);

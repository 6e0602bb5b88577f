// The mail client: the list from the saved state, the labels, the reading view, taking an order,
// marking done, and every way the shipped mail file can be broken.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "computer/desktop_fixture.h"

namespace vb::test {
namespace {

// Drives the mail client through the Desktop fixture and checks list, labels, reading view and
// saved state against each other. A test first prepares the mail file and the TaskComplete values,
// then calls open_mail, which builds the rows from both. After that it selects labels, presses
// rows and calls the client's handlers, and reads the outcome from the nodes and the store. Label
// 0 lists all mails, label 1 the done ones and label 2 the open ones. The file tests vary the JSON
// text and expect the readable mails plus one notice line after them.
const Vec4 kClearMarker(0.0f);

TEST(MailList, WithNoSavedStateEveryRowIsOpenAndYellow) {
    Desktop d;
    d.open_mail();
    ASSERT_EQ(d.rows(), 10) << "only the first ten of twelve mails";
    EXPECT_EQ(d.notice_line(), nullptr);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Without a skipped record, child position, node name and mail index are the same number,
        // so the rows can be addressed by position here.
        Node* row = d.list->child(std::size_t(i));
        EXPECT_EQ(row->name(), std::to_string(i));
        EXPECT_TRUE(Desktop::interactable(row));
        EXPECT_EQ(Desktop::marker(row).color(), Mail_Manager::kMarkerYellow);
        EXPECT_EQ(row->child(0)->get<TextLabel>()->text(), "Sender " + std::to_string(i));
        EXPECT_EQ(row->child(1)->get<TextLabel>()->text(), "Subject " + std::to_string(i));
    }
    // Nothing is saved as done, so the done label hides all ten rows and the open label brings
    // them back.
    d.mm->Select_Label(1);
    EXPECT_EQ(d.shown_rows(), 0);
    d.mm->Select_Label(2);
    EXPECT_EQ(d.shown_rows(), 10);
}

TEST(MailList, DoneRowsBeforeTheFirstOpenOneHaveClearMarkers) {
    Desktop d;
    // The done values are stored before the mail opens because the rows take their state from the
    // store as they are built.
    d.set_done(0);
    d.set_done(1);
    d.set_done(5);
    d.w.g.store.set_int("TaskComplete7", 2);  // anything but 1 is not done
    d.open_mail();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Desktop::interactable(d.row(i)));
        EXPECT_EQ(Desktop::marker(d.row(i)).picture(), d.done_picture);
        EXPECT_EQ(Desktop::marker(d.row(i)).color(), kClearMarker);
    }
    // Row 2 is the first open one, and from there on each marker is yellow whether its row is done
    // or not. Row 5 therefore combines the done picture with the yellow tint, while rows 0 and 1
    // are clear.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(Desktop::marker(d.row(i)).color(), Mail_Manager::kMarkerYellow) << i;
    EXPECT_FALSE(Desktop::interactable(d.row(5)));
    EXPECT_EQ(Desktop::marker(d.row(5)).picture(), d.done_picture) << "a done row after an open one: tinted yellow";
    // The value 2 stored for mail 7 leaves it open: its row can still be pressed and does not
    // carry the done picture.
    EXPECT_TRUE(Desktop::interactable(d.row(7)));
    EXPECT_NE(Desktop::marker(d.row(7)).picture(), d.done_picture);
}

TEST(MailLabels, TheSelectedLabelIsWhiteAndTheOthersBlueOnClear) {
    Desktop d;
    d.open_mail();
    // A label's background is the image on its own node, and its text sits on its first child.
    auto background = [&](int i) { return d.labels->child(std::size_t(i))->get<Image>()->color(); };
    auto text = [&](int i) { return d.labels->child(std::size_t(i))->child(0)->get<TextLabel>()->color(); };
    // Clicks are compared with a count taken here, so sounds played while the mail opened do not
    // matter.
    const int clicks = d.w.clicks();
    d.mm->Select_Label(1);
    EXPECT_EQ(d.mm->curLabel, 1);
    EXPECT_EQ(background(0), kClearMarker);
    EXPECT_EQ(text(0), Mail_Manager::kLabelText);
    EXPECT_EQ(background(1), Vec4(1.0f));
    EXPECT_EQ(text(1), Vec4(1.0f));
    // Moving from label 1 to label 2 must also restore label 1, both its clear background and its
    // blue text.
    d.mm->Select_Label(2);
    EXPECT_EQ(background(1), kClearMarker);
    EXPECT_EQ(text(1), Mail_Manager::kLabelText);
    EXPECT_EQ(background(2), Vec4(1.0f));
    EXPECT_EQ(d.w.clicks(), clicks + 2);
}

TEST(MailLabels, PressingTheSelectedLabelAgainOnlyClicks) {
    Desktop d;
    d.open_mail();
    d.mm->Select_Label(2);
    d.set_done(3);  // saved behind the list's back: only a real label change refilters
    const int clicks = d.w.clicks();
    d.mm->Select_Label(2);
    EXPECT_EQ(d.w.clicks(), clicks + 1);
    // Mail 3 is done in the store by now, so filtering again under the open label would hide its
    // row. That it still shows proves the second press returned before the filter.
    EXPECT_TRUE(d.row(3)->active_self());
    EXPECT_EQ(d.labels->child(2)->get<Image>()->color(), Vec4(1.0f));
}

TEST(MailConfirm, ADoneMailFollowsTheLabelItWasMarkedUnder) {
    // Each case names the label in force when mail 4 is marked done and the state its row must
    // have right after, with no further label change.
    struct Case {
        int label;
        bool shown;
        bool interactable;
        bool done_picture;
    };
    const Case cases[] = {
        {0, true, true, false},   // stays as it was until label 1 has been shown
        {1, true, false, true},   // not listed under "done" before; it is now
        {2, false, true, false},  // gone from the open mails at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Desktop d;
        d.open_mail();
        // Mail 4 is still open and so has no visible row under the done label. It is opened from
        // label 2 first; switching labels then leaves it as the current mail, which the check on
        // CurMail confirms.
        if (c.label == 1) {
            d.mm->Select_Label(2);
            d.press_row(4);  // opened from the open mails, then the list switched to done
            d.mm->Select_Label(1);
        } else {
            d.mm->Select_Label(c.label);
            d.press_row(4);
        }
        ASSERT_EQ(d.mm->CurMail, 4);
        d.mm->ConfirmTask();
        // The saved value is 1 under each label; what differs between the cases is how the row
        // looks until the next filtering.
        EXPECT_EQ(d.w.g.store.get_int("TaskComplete4"), 1);
        EXPECT_EQ(d.row(4)->active_self(), c.shown);
        EXPECT_EQ(Desktop::interactable(d.row(4)), c.interactable);
        EXPECT_EQ(Desktop::marker(d.row(4)).picture() == d.done_picture, c.done_picture);
        // Mail 5 stays open, so its row is visible under labels 0 and 2 and hidden under label 1.
        EXPECT_TRUE(d.row(5)->active_self() != (c.label == 1)) << "the other rows follow the label";
    }
}

TEST(MailConfirm, WithNoMailShownNothingIsMarked) {
    Desktop d;
    d.open_mail();
    d.mm->ConfirmTask();
    // Testing for the key is stricter than reading the value, since a stored 0 would also be a
    // write that must not happen.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(d.w.g.store.has_key("TaskComplete" + std::to_string(i)));
}

TEST(MailList, WithAllTenDoneNothingOpensAndNothingIsOpen) {
    Desktop d;
    for (int i = 0; i < 10; ++i) d.set_done(i);
    d.open_mail();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Desktop::interactable(d.row(i))) << i;
    // Pressing a row that is not interactable must leave the reading view closed.
    d.press_row(3);
    EXPECT_FALSE(d.view->active_self());
    d.mm->Select_Label(2);
    EXPECT_EQ(d.shown_rows(), 0);
    d.mm->Select_Label(1);
    EXPECT_EQ(d.shown_rows(), 10);
}

TEST(MailReading, ShowsTheMailWithItsLineBreaksAfterTheIndent) {
    // In the raw string the line breaks are JSON escapes, so they become real ones when the file
    // is parsed. One mail is fewer than ten, but rows() counts mails and leaves the notice line
    // out.
    Desktop d(std::string(R"([{"Name":"Ada","Subject":"Fan","Description":"Line one\nLine two\n  end"}])"));
    d.mm->WebmailSuffix = "@shop.test";
    d.open_mail();
    ASSERT_EQ(d.rows(), 1);
    d.press_row(0);
    EXPECT_TRUE(d.view->active_self());
    EXPECT_EQ(d.mm->CurMail, 0);
    // The indent stands before the first line of the body alone. Later lines keep the spacing they
    // have in the file, such as the two blanks before "end".
    EXPECT_EQ(d.view->child(0)->get<TextLabel>()->text(),
              "From : Ada@shop.test \n Subject : Fan\n\n Hi There !\n       Line one\nLine two\n  end");
}

TEST(MailReading, APressWithoutARowSelectedOpensNothing) {
    Desktop d;
    d.open_mail();
    // Two ways to have no row selected: first another node, a label, holds the selection, then
    // nothing does. Neither may open a mail or move CurMail from -1, its value while no mail has
    // been opened.
    d.w.g.world->service<EventSystem>().set_selected(d.labels->child(1));
    d.mm->ShowMail();
    d.w.g.world->service<EventSystem>().set_selected(nullptr);
    d.mm->ShowMail();
    EXPECT_FALSE(d.view->active_self());
    EXPECT_EQ(d.mm->CurMail, -1);
}

TEST(MailOrder, TakingTheOrderStartsAJobAtTableB) {
    Desktop d;
    d.w.g.frames(1);
    d.open_mail();
    d.press_row(2);
    // useRay is static and outlives a single test, so it is cleared here to make the later check
    // prove that AssignTask set it.
    GlobalValues::useRay = false;
    const int clicks = d.w.clicks();
    d.mm->AssignTask();
    EXPECT_TRUE(GlobalValues::useRay);
    EXPECT_EQ(d.w.clicks(), clicks + 1);
    EXPECT_FALSE(d.w.desktop->active_self()) << "the user PC goes off";
    EXPECT_FALSE(d.w.email->active_self());
    EXPECT_NE(d.w.bench_pc(), nullptr);
    EXPECT_TRUE(d.w.empty_pc->active_self());
    // The hint text and the marker are checked after the scene has settled, whereas the screens
    // above must have switched at once.
    d.w.settle();
    EXPECT_EQ(d.w.ui.text->text(), "Pick Pc From Table 'B'");
    // Spots count from 0, so index 1 is the second table, the 'B' named in the text.
    EXPECT_EQ(d.w.ui.marker->position(), d.w.ui.spots[1]->position());
    EXPECT_FALSE(d.w.g.store.has_key("TaskComplete2")) << "taking an order is not marking it done";
}

// Every broken mail file: the list shows what could be read and one line saying the file could
// not be read and where it was looked for.
TEST(MailFile, ABrokenFileListsWhatCouldBeReadAndSaysWhy) {
    auto record = [](int i) {
        return "{\"Name\":\"Sender " + std::to_string(i) + "\",\"Subject\":\"S\",\"Description\":\"D\"}";
    };
    // Joins the records from up to but not including to, without brackets, so that a case can put
    // a broken element between two runs. records(0, 2) gives mails 0 and 1.
    auto records = [&](int from, int to) {
        std::string s;
        for (int i = from; i < to; ++i) {
            if (!s.empty()) s += ',';
            s += record(i);
        }
        return s;
    };
    // A file of nullopt means that none is written, which differs from an empty one. The field
    // says holds a piece of the notice that names the particular fault.
    struct Case {
        const char* what;
        std::optional<std::string> file;
        int rows;
        const char* says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, 0, "is missing (looked in "},
        {"empty", std::string(""), 0, "broken near line 1"},
        {"not JSON", std::string("Dear shop, my PC..."), 0, "broken near line 1"},
        {"cut short", "[" + records(0, 4) + ",\n{\"Name\":", 4, "broken near line 2"},
        {"an object", std::string("{\"Name\":\"A\"}"), 0, "not a list of mails"},
        {"text after the list", "[" + records(0, 10) + "]\ntrailing", 10, "broken near line 2"},
        {"invalid UTF-8", std::string("[{\"Name\":\"\xC3\x28\",\"Subject\":\"S\",\"Description\":\"D\"}]"), 0,
         "broken near line 1"},
        {"a record without a member",
         "[" + records(0, 3) + R"(,{"Name":"X","Description":"D"},)" + records(4, 11) + "]", 9,
         "mail 3 has no \"Subject\""},
        {"a member of the wrong type",
         "[" + records(0, 1) + R"(,{"Name":5,"Subject":"S","Description":"D"},)" + records(2, 10) + "]", 9,
         "mail 1's \"Name\" is not a text"},
        {"a record that is not one", "[" + records(0, 2) + ",[1,2]," + records(3, 10) + "]", 9,
         "mail 2 is not a record"},
        {"two bad records", "[" + records(0, 2) + ",null,null," + records(4, 10) + "]", 8, "(and 1 more)"},
        {"fewer than ten", "[" + records(0, 7) + "]", 7, "it holds 7 mails of the 10"},
        {"no mails", std::string("[]"), 0, "it holds 0 mails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop d(c.file);
        d.open_mail();
        EXPECT_EQ(d.rows(), c.rows);
        ASSERT_NE(d.notice_line(), nullptr);
        // The notice is the last child of the list, so child_count() - 1 finds it whatever number
        // of mails was read.
        EXPECT_EQ(d.list->child(d.list->child_count() - 1), d.notice_line()) << "one line, after the mails";
        const std::string says = d.notice_text();
        EXPECT_NE(says.find("The mail file"), std::string::npos) << says;
        EXPECT_NE(says.find("could not be read"), std::string::npos) << says;
        EXPECT_NE(says.find(c.says), std::string::npos) << says;
        EXPECT_NE(says.find(d.folder.path.string()), std::string::npos) << "where it was looked for: " << says;
        EXPECT_NE(says.find("reinstall the game"), std::string::npos) << says;
        // The client goes on: the labels filter what there is and keep the line in view.
        d.mm->Select_Label(2);
        EXPECT_EQ(d.shown_rows(), c.rows);
        d.mm->Select_Label(1);
        EXPECT_TRUE(d.notice_line()->active_self());
        // Label 1 has just hidden the open mails, so label 0 is chosen before row 0 is pressed. In
        // each case with any rows the first mail is a good one, so row 0 exists.
        if (c.rows > 0) {
            d.mm->Select_Label(0);
            d.press_row(0);
            EXPECT_TRUE(d.view->active_self());
        }
    }
}

// Faults found only while the text is read, past records that read well: the records before
// them are listed, the line says what broke, and nothing escapes the client.
TEST(MailFile, AFaultLateInTheFileKeepsTheMailsBeforeIt) {
    // Here the file is always present, and rows counts the good mails that come before the fault.
    struct Case {
        const char* what;
        std::string file;
        int rows;
        const char* says;
    };
    const std::string ten = good_mails(10);
    // Drops the closing bracket so that a case can append more elements. In the same way substr(1)
    // drops the opening one where the ten mails follow something else.
    const std::string open_ten = ten.substr(0, ten.size() - 1);
    // The numbers are valid JSON but exceed what a double can hold, about 1.8e308, so the grammar
    // is fine and the conversion fails. Mails behind the fault are not listed: five mails, 1E+400
    // and ten more give five rows, and a bad number in front gives none.
    const Case cases[] = {
        {"a number too large as the last element", open_ten + ",1e999999]", 10, "a number in it is too large"},
        {"a number too large inside a record",
         open_ten + R"(,{"Name":"N","Subject":"S","Description":"D","Price":-1e999999}])", 10,
         "a number in it is too large"},
        {"a number too large after five",
         good_mails(5).substr(0, good_mails(5).size() - 1) + ",1E+400," + open_ten.substr(1) + "]", 5,
         "the 5 mails before it are listed"},
        {"a number too large first", "[1e999999," + open_ten.substr(1) + "]", 0, "broken near line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop d(c.file);
        d.open_mail();
        EXPECT_EQ(d.rows(), c.rows);
        ASSERT_NE(d.notice_line(), nullptr);
        EXPECT_NE(d.notice_text().find(c.says), std::string::npos) << d.notice_text();
        EXPECT_NE(d.notice_text().find("could not be read"), std::string::npos) << d.notice_text();
        if (c.rows > 0) {
            // The last row is the mail right before the fault; it must open like any other.
            d.press_row(c.rows - 1);
            EXPECT_TRUE(d.view->active_self());
        }
    }
}

// A file of a gigabyte (sparse: it takes no disk) is read only up to the cap, and the line says
// so; the mails at its start are listed.
TEST(MailFile, AHugeFileIsReadOnlyUpToTheCap) {
    Desktop d(good_mails(10));
    // Growing the file fills the space after the list with zero bytes, up to 2 to the power of 30.
    // The ten mails at the start stay as they were.
    std::filesystem::resize_file(d.folder.path / "mails.json", std::uintmax_t{1} << 30);
    d.open_mail();
    EXPECT_EQ(d.rows(), 10);
    ASSERT_NE(d.notice_line(), nullptr);
    const std::string says = d.notice_text();
    EXPECT_NE(says.find("larger than the 4 MiB"), std::string::npos) << says;
    // Nothing from the filler may end up as a mail in the data.
    EXPECT_LE(d.mm->data.users.size(), 10u);
}

// Just under the cap is read whole: a long file of good mails is no fault.
TEST(MailFile, AFileUnderTheCapIsReadWhole) {
    std::string text = good_mails(10);
    text.pop_back();
    // The 200 bytes held back leave room for the record around the padding. That wrapping takes 48
    // bytes, so the finished text ends 152 bytes below the cap.
    const std::string padding(Mail_Manager::kMailFileCap - text.size() - 200, 'x');
    text += R"(,{"Name":"Long","Subject":"S","Description":")" + padding + "\"}]";
    ASSERT_LE(text.size(), Mail_Manager::kMailFileCap);
    Desktop d(text);
    d.open_mail();
    EXPECT_EQ(d.rows(), 10);
    EXPECT_EQ(d.notice_line(), nullptr) << d.notice_text();
    // The whole file is kept in the data, eleven mails, although the list shows the first ten. The
    // length of the last description proves that its end was read too.
    ASSERT_EQ(d.mm->data.users.size(), 11u);
    EXPECT_EQ(d.mm->data.users[10].Description.size(), padding.size());
}

TEST(MailFile, ASkippedRecordKeepsTheOthersAtTheirPlaces) {
    std::string text = "[";
    for (int i = 0; i < 10; ++i) {
        if (i) text += ",";
        // Mail 3 is an empty record and gets skipped, while the mails around it carry their index
        // in their name.
        text += i == 3 ? std::string("{}")
                       : "{\"Name\":\"N" + std::to_string(i) + "\",\"Subject\":\"S\",\"Description\":\"D\"}";
    }
    Desktop d(text + "]");
    d.set_done(4);
    d.open_mail();
    // The lookup goes by mail index, so the skipped mail yields null and row 4 is still mail 4. If
    // the rows closed up, saved TaskComplete values would mark the wrong mails.
    EXPECT_EQ(d.row(3), nullptr);
    EXPECT_FALSE(Desktop::interactable(d.row(4))) << "TaskComplete4 still means the fifth mail";
    d.press_row(5);
    EXPECT_NE(d.view->child(0)->get<TextLabel>()->text().find("N5"), std::string::npos);
}

TEST(MailFile, AByteOrderMarkIsNoFault) {
    // The three bytes in front are the UTF-8 byte order mark, which some editors add. It must
    // neither count as broken text nor cost the first mail.
    Desktop d("\xEF\xBB\xBF" + good_mails());
    d.open_mail();
    EXPECT_EQ(d.rows(), 10);
    EXPECT_EQ(d.notice_line(), nullptr);
}

}  // namespace
}  // namespace vb::test

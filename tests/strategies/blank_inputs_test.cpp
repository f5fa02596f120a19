// Every input an analyser reads, left blank after a calculation: 確定 and 報表列印 name it in their message (the
// window's "…不得空白!" or "請填寫…"), never the bare conversion error of an empty text ("'' 不是正確的數值!"), and
// print nothing; the price slider says nothing at all.

#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "strategies/composite/fm19.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <class Form> std::function<StrategyAnalyser*()> opens() {
    return [] { return new Form; };
}

const std::function<StrategyAnalyser*()> kAnalysers[] = {
    opens<Tfrm02>(),  opens<Tfrm05>(), opens<Tfrm06>(), opens<Tfrm07>(),  opens<Tfrm012>(), opens<Tfrm013>(),
    opens<Tfrm014>(), opens<Tfrm03>(), opens<Tfrm10>(), opens<Tfrm019>(), opens<Tfrm04>(),
};

class BlankInputs : public ::testing::Test {
protected:
    PermanentForms forms;
    ScriptedDialogs dialogs;

    // The messages shown since the count given.
    QStringList saidSince(size_t count) const {
        QStringList said;
        for (size_t n = count; n < dialogs.messages().size(); ++n)
            said << dialogs.messages()[n].text;
        return said;
    }
};

// The edits a user fills in: shown, open to typing, outside the slider's view, holding a text after the
// calculation.
std::vector<QLineEdit*> filledInputs(StrategyAnalyser& window) {
    std::vector<QLineEdit*> inputs;
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !edit->objectName().isEmpty() &&
            !(window.SliderBox && window.SliderBox->isAncestorOf(edit)) && !edit->text().trimmed().isEmpty())
            inputs.push_back(edit);
    return inputs;
}

} // namespace

TEST_F(BlankInputs, EveryBlankInputIsNamedAndTheSliderSaysNothing) {
    for (const auto& open : kAnalysers) {
        std::unique_ptr<StrategyAnalyser> window(open());
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        const size_t start = dialogs.messages().size();
        ASSERT_TRUE(positions::calculate(*window));
        ASSERT_EQ(saidSince(start), QStringList());
        const std::vector<QLineEdit*> inputs = filledInputs(*window);
        ASSERT_FALSE(inputs.empty());
        for (QLineEdit* input : inputs) {
            const QString name = input->objectName();
            SCOPED_TRACE(name.toStdString());
            const QString typed = input->text();
            hands::type(*window, name, "");
            const size_t before = dialogs.messages().size();
            const qsizetype previews = dialogs.modals().size();
            hands::click(*window, "btnOk");
            if (QPushButton* report = hands::reportButton(*window))
                QTest::mouseClick(report, Qt::LeftButton);
            for (const QString& message : saidSince(before))
                EXPECT_FALSE(message.startsWith(QStringLiteral("''"))) << message.toStdString();
            EXPECT_EQ(dialogs.modals().size(), previews) << "a report of a blank input";

            const size_t calculated = dialogs.messages().size();
            window->TrackBar1->setFocus();
            QTest::keyClick(window->TrackBar1, Qt::Key_End);
            QTest::keyClick(window->TrackBar1, Qt::Key_Home);
            EXPECT_EQ(saidSince(calculated), QStringList());
            hands::type(*window, name, typed);
        }
    }
}

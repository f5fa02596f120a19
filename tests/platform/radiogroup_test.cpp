#include "platform/ui/radiogroup.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(RadioGroup, ClickComesFromAUserOrCodeThatChangesTheChoice) {
    RadioGroup group("類別", {"看多", "看空"}, 2);
    group.show();
    QSignalSpy clicks(&group, &RadioGroup::Click);
    EXPECT_EQ(group.ItemIndex(), -1);

    group.SetItemIndex(0); // code that changes the choice
    EXPECT_EQ(clicks.count(), 1);
    group.SetItemIndex(0); // no change, no click
    group.SetItemIndex(5); // no such item
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group.ItemIndex(), 0);

    QAbstractButton* bear = group.Item(1);
    QTest::mouseClick(bear, Qt::LeftButton, {}, QPoint(6, bear->height() / 2));
    EXPECT_EQ(clicks.count(), 2); // once, though the choice changed too
    EXPECT_EQ(group.ItemText(), "看空");
    QTest::mouseClick(bear, Qt::LeftButton, {}, QPoint(6, bear->height() / 2));
    EXPECT_EQ(clicks.count(), 2); // a click on the chosen item changes nothing
    EXPECT_EQ(group.ItemIndex(), 1);

    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_TRUE(group.ItemText().isEmpty());
    EXPECT_EQ(clicks.count(), 3);
    QTest::mouseClick(bear, Qt::LeftButton, {}, QPoint(6, bear->height() / 2));
    EXPECT_EQ(clicks.count(), 4); // chosen again after the choice was taken away
}

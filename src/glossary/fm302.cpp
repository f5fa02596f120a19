/*
 * Fills the shared look-up window's layout so that cname is matched, ename is shown and a
 * double-click looks up.
 */
#include "glossary/fm302.h"

Tfrm302::Tfrm302(QWidget* owner)
    : GlossaryLookup(owner, {"frm302", QStringLiteral("選擇權中翻英字典"), QStringLiteral("投資中文詞彙字典"),
                             QStringLiteral("中文查詢字"), QStringLiteral("cname"), "txtEName",
                             QStringLiteral("英文字義"), QStringLiteral("ename"), QStringLiteral("意義"), true}),
      txtEName(resultEdit()) {}

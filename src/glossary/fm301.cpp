/*
 * Sets up GlossaryLookup as an English-to-Chinese investment dictionary, from ename to cname.
 */
#include "glossary/fm301.h"

// The base is built before txtCName, so resultEdit() can be called here.
Tfrm301::Tfrm301(QWidget* owner)
    : GlossaryLookup(owner, {"frm301", QStringLiteral("選擇權英翻中字典"), QStringLiteral("投資英文詞彙字典"),
                             QStringLiteral("英文查詢字"), QStringLiteral("ename"), "txtCName",
                             QStringLiteral("中文字義"), QStringLiteral("cname"), QStringLiteral("內容"), false}),
      txtCName(resultEdit()) {}

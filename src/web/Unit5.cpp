/*
 * Builds a captioned KitForm with the bookmarks window's title and size.
 */
#include "web/Unit5.h"

TForm5::TForm5(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form5"), QStringLiteral("更多实用书签"), QSize(460, 456), Caption::Strip,
              parent)
{}

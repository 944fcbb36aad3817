#include "app/FormSet.h"

#include "app/Unit1.h"
#include "app/Unit16.h"
#include "app/Unit4.h"
#include "calendar/Unit12.h"
#include "clips/Unit2.h"
#include "clips/Unit3.h"
#include "sysinfo/Unit10.h"
#include "tools/Unit11.h"
#include "tools/Unit13.h"
#include "tools/Unit14.h"
#include "tools/Unit7.h"
#include "tools/Unit8.h"
#include "tools/Unit9.h"
#include "web/Unit15.h"
#include "web/Unit5.h"
#include "web/Unit6.h"

#include <exception>

FormSet::FormSet(const Platform::Services &services, ErrorReporter reportError)
    : m_services(services), m_reportError(std::move(reportError))
{}

FormSet::~FormSet()
{
    destroyAll();
}

std::unique_ptr<KitForm> FormSet::build(int n)
{
    const auto &s = m_services;
    switch (n) {
    case 1:
        return std::make_unique<TForm1>(s, *this);
    case 2:
        return std::make_unique<TForm2>(s);
    case 3:
        return std::make_unique<TForm3>(s);
    case 4:
        return std::make_unique<TForm4>(s);
    case 5:
        return std::make_unique<TForm5>(s);
    case 6:
        return std::make_unique<TForm6>(s);
    case 7:
        return std::make_unique<TForm7>(s);
    case 8:
        return std::make_unique<TForm8>(s);
    case 9:
        return std::make_unique<TForm9>(s);
    case 10:
        return std::make_unique<TForm10>(s);
    case 11:
        return std::make_unique<TForm11>(s);
    case 12:
        return std::make_unique<TForm12>(s);
    case 13:
        return std::make_unique<TForm13>(s);
    case 14:
        return std::make_unique<TForm14>(s);
    case 15:
        return std::make_unique<TForm15>(s);
    case 16:
        return std::make_unique<TForm16>(s);
    }
    return nullptr;
}

void FormSet::createAll()
{
    for (int n = 1; n <= kFormCount; ++n) {
        m_forms[n - 1] = build(n);
        KitForm *created = m_forms[n - 1].get();
        runHandler([created] { created->FormCreate(); });
    }
}

void FormSet::destroyAll()
{
    for (int n = kFormCount; n >= 1; --n) {
        auto &slot = m_forms[n - 1];
        if (!slot)
            continue;
        KitForm *going = slot.get();
        runHandler([going] { going->FormDestroy(); });
        slot.reset();
    }
}

KitForm *FormSet::form(int n) const
{
    return (n >= 1 && n <= kFormCount) ? m_forms[n - 1].get() : nullptr;
}

TForm1 *FormSet::mainForm() const
{
    return static_cast<TForm1 *>(form(1));
}

void FormSet::runHandler(const std::function<void()> &handler) const
{
    try {
        handler();
    } catch (const std::exception &error) {
        m_reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        m_reportError(QStringLiteral("Unknown error"));
    }
}

/*
 * Keeps a root and the path of at most one open key, and forwards each value read, write and
 * deletion to the platform registry with that pair. openKey builds the target with joinedPath and
 * records it only after the platform open succeeds. Every value method returns empty or false
 * while no key is open, without calling the platform.
 */
#include "tools/RegistryAccess.h"

#include "base/AppError.h"

using Platform::RegistryValueType;

namespace {

constexpr const char *kInvalidDataType = "'%s' 的数据类型是无效的";

// The parts of a key path joined by single backslashes (a trail byte 0x5C of a Chinese character is no
// separator).
AnsiString joinedPath(const AnsiString &base, const AnsiString &path)
{
    AnsiString out;
    const AnsiString whole = base.empty() ? path : base + "\\" + path;
    std::size_t start = 0;
    std::size_t i = 0;
    // i runs one past the end so the last segment is flushed; leading, trailing and doubled
    // backslashes add nothing, so "\A\\B\" becomes "A\B".
    while (i <= whole.size()) {
        if (i == whole.size() || whole[i] == '\\') {
            if (i > start) {
                if (!out.empty())
                    out += '\\';
                out.append(whole, start, i - start);
            }
            start = ++i;
            continue;
        }
        // Advancing by whole characters means the separator test only ever sees a character's
        // first byte.
        i += Ansi::charLength(whole, i);
    }
    return out;
}

} // namespace

RegistryAccess::RegistryAccess(Platform::Registry *registry, Platform::RegistryRoot root)
    : m_registry(registry), m_root(root)
{}

void RegistryAccess::setRoot(Platform::RegistryRoot root)
{
    closeKey();
    m_root = root;
}

bool RegistryAccess::openKey(const AnsiString &path, bool canCreate)
{
    if (!m_registry)
        return false;
    const bool absolute = !path.empty() && path.front() == '\\';
    // With a key open, a relative path extends it: after opening "Software", openKey("Run")
    // targets "Software\Run". A leading backslash, or no open key, starts from the root.
    const AnsiString target = joinedPath(absolute || !m_open ? AnsiString() : m_path, path);
    // m_path is replaced only on success, which is why a failed open leaves the earlier key
    // usable.
    if (!m_registry->openKey(m_root, target, canCreate))
        return false;
    m_open = true;
    m_path = target;
    return true;
}

void RegistryAccess::closeKey()
{
    m_open = false;
    m_path.clear();
}

std::vector<AnsiString> RegistryAccess::valueNames() const
{
    if (!m_open)
        return {};
    return m_registry->valueNames(m_root, m_path);
}

AnsiString RegistryAccess::readString(const AnsiString &name) const
{
    if (!m_open)
        return {};
    const auto value = m_registry->value(m_root, m_path, name);
    // A missing or zero-size value returns empty before its type is checked, so an empty value of
    // a non-text type raises no error.
    if (!value || value->dataSize() == 0)
        return {};
    if (value->type != RegistryValueType::String && value->type != RegistryValueType::ExpandableString)
        throw AppError(formatMessage(kInvalidDataType, Ansi::toUtf8(name)));
    // With no NUL, find gives npos and substr keeps all the data.
    return value->data.substr(0, value->data.find('\0'));
}

bool RegistryAccess::writeInteger(const AnsiString &name, std::uint32_t number)
{
    // m_open is tested first, so without an open key the platform is never called and the result
    // is false.
    return m_open && m_registry->setValue(m_root, m_path, name, Platform::RegistryValue::numberValue(number));
}

bool RegistryAccess::writeString(const AnsiString &name, const AnsiString &text)
{
    return m_open && m_registry->setValue(m_root, m_path, name, Platform::RegistryValue::text(text));
}

bool RegistryAccess::deleteValue(const AnsiString &name)
{
    return m_open && m_registry->deleteValue(m_root, m_path, name);
}

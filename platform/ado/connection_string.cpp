#include "platform/ado/connection_string.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/ado/ado_error.h"
#include "platform/text/ascii_case.h"

namespace ado {

namespace {

struct Attribute {
  std::string key;
  std::string value;
};

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads the key of the pair starting at `pos`, up to its '='; a pair without
// '=' yields a key with an empty value.
std::string ReadKey(std::string_view text, size_t& pos) {
  const size_t end = text.find_first_of("=;", pos);
  const size_t stop = end == std::string_view::npos ? text.size() : end;
  std::string key(Trim(text.substr(pos, stop - pos)));
  pos = stop;
  if (pos < text.size() && text[pos] == '=') ++pos;
  return key;
}

// Reads a value up to the next ';' outside quotes. In ADO strings a value may
// be quoted with " or ' (the quote doubled inside); in ODBC strings with
// braces ("}}" inside). ODBC values are kept raw, braces included, since they
// go back into an ODBC string unchanged.
std::string ReadValue(std::string_view text, size_t& pos, bool odbcSyntax) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  std::string value;
  const char first = pos < text.size() ? text[pos] : '\0';
  const bool quoted = odbcSyntax ? first == '{' : (first == '"' || first == '\'');
  if (quoted) {
    const char close = odbcSyntax ? '}' : first;
    if (odbcSyntax) value += first;
    ++pos;
    while (pos < text.size()) {
      const char c = text[pos++];
      if (c == close) {
        const bool doubled = pos < text.size() && text[pos] == close;
        if (!doubled) break;
        ++pos;
        value += odbcSyntax ? std::string(2, close) : std::string(1, close);
        continue;
      }
      value += c;
    }
    if (odbcSyntax) value += '}';
  }
  const size_t end = text.find(';', pos);
  const size_t stop = end == std::string_view::npos ? text.size() : end;
  if (!quoted) value = std::string(Trim(text.substr(pos, stop - pos)));
  pos = stop == text.size() ? stop : stop + 1;
  return value;
}

std::vector<Attribute> ParseAttributes(std::string_view text, bool odbcSyntax) {
  std::vector<Attribute> attributes;
  size_t pos = 0;
  while (pos < text.size()) {
    std::string key = ReadKey(text, pos);
    std::string value = ReadValue(text, pos, odbcSyntax);
    if (!key.empty()) attributes.push_back({std::move(key), std::move(value)});
  }
  return attributes;
}

// A value written into an ODBC string: braced when it would otherwise be cut
// at a ';' or lose its blanks; an already braced value stays as it is.
std::string OdbcValue(const std::string& value) {
  if (value.size() >= 2 && value.front() == '{' && value.back() == '}') return value;
  const bool needsBraces = value.find_first_of(";{}") != std::string::npos ||
                           (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                               std::isspace(static_cast<unsigned char>(value.back()))));
  if (!needsBraces) return value;
  std::string braced = "{";
  for (char c : value) {
    braced += c;
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

// ADO keywords of the OLE DB provider for ODBC and the ODBC keywords they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenamedKeywords{{
    {"Data Source", "DSN"},
    {"User ID", "UID"},
    {"Password", "PWD"},
    {"Initial Catalog", "DATABASE"},
}};

// Settings of OLE DB itself, which mean nothing to an ODBC driver.
constexpr std::array<std::string_view, 8> kOleDbOnlyKeywords{
    "Persist Security Info", "Prompt",          "Mode",          "Connect Timeout",
    "General Timeout",       "Locale Identifier", "OLE DB Services", "Window Handle",
};

class OdbcAttributes {
 public:
  // First occurrence wins, as in ODBC itself.
  void Add(std::string_view key, std::string value) {
    for (const auto& existing : attributes_)
      if (text::SameText(existing.key, key)) return;
    attributes_.push_back({std::string(key), std::move(value)});
  }

  std::string Text() const {
    std::string text;
    for (const auto& a : attributes_) text += a.key + "=" + a.value + ";";
    return text;
  }

 private:
  std::vector<Attribute> attributes_;
};

std::optional<std::string_view> RenamedKeyword(std::string_view adoKey) {
  for (const auto& [ado, odbc] : kRenamedKeywords)
    if (text::SameText(adoKey, ado)) return odbc;
  return std::nullopt;
}

bool IsOleDbOnly(std::string_view key) {
  return std::any_of(kOleDbOnlyKeywords.begin(), kOleDbOnlyKeywords.end(),
                     [&](std::string_view k) { return text::SameText(k, key); });
}

// An ODBC value without the braces that may enclose it.
std::string_view Unbraced(std::string_view value) {
  if (value.size() >= 2 && value.front() == '{' && value.back() == '}') return value.substr(1, value.size() - 2);
  return value;
}

// The driver an ODBC string names, in lower case and without the braces that
// may enclose it; empty when it names none (a DSN).
std::string DriverName(const std::vector<Attribute>& attributes) {
  std::string name;
  for (const Attribute& a : attributes) {
    if (text::SameText(a.key, "Driver")) name = text::AsciiLowerCase(Unbraced(a.value));
  }
  return name;
}

bool Gives(const std::vector<Attribute>& attributes, std::string_view key) {
  return std::any_of(attributes.begin(), attributes.end(),
                     [&](const Attribute& a) { return text::SameText(a.key, key); });
}

void AppendSetting(std::string& odbc, std::string_view key, std::string_view value) {
  if (!odbc.empty() && odbc.back() != ';') odbc += ';';
  odbc += std::string(key) + "=" + std::string(value) + ";";
}

// Settings of the PostgreSQL driver that keep it from writing log files.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPostgreSqlQuietSettings{{
    {"CommLog", "0"},
    {"Debug", "0"},
}};

// The ODBC string with the PostgreSQL driver's logs turned off, where it names
// that driver and does not set them itself.
std::string WithoutDriverLogs(std::string odbc) {
  const std::vector<Attribute> attributes = ParseAttributes(odbc, true);
  if (FamilyOfDriver(DriverName(attributes)) != DriverFamily::PostgreSql) return odbc;
  for (const auto& [key, value] : kPostgreSqlQuietSettings)
    if (!Gives(attributes, key)) AppendSetting(odbc, key, value);
  return odbc;
}

// The ODBC string an MSDASQL string stands for.
std::string MsdasqlOdbcString(const std::vector<Attribute>& attributes,
                              std::vector<Attribute>::const_iterator provider) {
  OdbcAttributes odbc;
  for (const Attribute& a : attributes) {
    if (&a == &*provider || IsOleDbOnly(a.key)) continue;
    if (text::SameText(a.key, "Extended Properties")) {
      for (Attribute& inner : ParseAttributes(a.value, true))
        odbc.Add(inner.key, std::move(inner.value));
    } else if (const auto renamed = RenamedKeyword(a.key)) {
      odbc.Add(*renamed, OdbcValue(a.value));
    } else {
      odbc.Add(a.key, OdbcValue(a.value));
    }
  }
  return odbc.Text();
}

// The Provider attribute of an ADO string, else the end.
std::vector<Attribute>::const_iterator ProviderOf(const std::vector<Attribute>& attributes) {
  return std::find_if(attributes.begin(), attributes.end(),
                      [](const Attribute& a) { return text::SameText(a.key, "Provider"); });
}

}  // namespace

bool NamesProvider(std::string_view connectionString) {
  const std::vector<Attribute> attributes = ParseAttributes(connectionString, false);
  return ProviderOf(attributes) != attributes.end();
}

std::string OdbcConnectionString(std::string_view connectionString) {
  const std::vector<Attribute> attributes = ParseAttributes(connectionString, false);
  const auto provider = ProviderOf(attributes);
  if (provider == attributes.end()) return WithoutDriverLogs(std::string(connectionString));
  if (!text::StartsWithText(provider->value, "MSDASQL", true)) {
    throw EADOError("Provider '" + provider->value +
                    "' cannot be used: only ODBC data sources (MSDASQL) can be reached");
  }
  return WithoutDriverLogs(MsdasqlOdbcString(attributes, provider));
}

DriverFamily FamilyOfDriver(std::string_view driver) {
  const std::string name = text::AsciiLowerCase(Unbraced(Trim(driver)));
  const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
  if (name.starts_with("postgresql") || has("psqlodbc")) return DriverFamily::PostgreSql;
  if (has("sqlite")) return DriverFamily::Sqlite;
  if (name == "freetds" || has("tdsodbc") || has("sql server")) return DriverFamily::SqlServer;
  if (name.starts_with("mariadb") || name.starts_with("mysql") || has("maodbc") || has("myodbc"))
    return DriverFamily::MariaDb;
  return DriverFamily::Other;
}

std::string WithOdbcAttribute(std::string_view odbcConnectionString, std::string_view keyword,
                              std::string_view value) {
  std::string odbc;
  bool given = false;
  for (const Attribute& a : ParseAttributes(odbcConnectionString, true)) {
    const bool replaced = !given && text::SameText(a.key, keyword);
    given = given || replaced;
    odbc += a.key + "=" + (replaced ? OdbcValue(std::string(value)) : a.value) + ";";
  }
  if (!given) odbc += std::string(keyword) + "=" + OdbcValue(std::string(value)) + ";";
  return odbc;
}

std::string WithSqliteLockWait(std::string_view odbcConnectionString) {
  std::string odbc(odbcConnectionString);
  const std::vector<Attribute> attributes = ParseAttributes(odbc, true);
  if (Gives(attributes, "Timeout") || FamilyOfDriver(DriverName(attributes)) != DriverFamily::Sqlite) return odbc;
  AppendSetting(odbc, "Timeout", std::to_string(kSqliteLockWaitMs));
  return odbc;
}

KeepaliveProbes KeepaliveProbesWithin(int seconds) {
  const int idle = std::max(1, (seconds + 1) / 2);
  return {idle, std::max(1, (seconds - idle) / 4), 4};
}

std::string WithServerAnswerWait(std::string_view odbcConnectionString, int seconds) {
  std::string odbc(odbcConnectionString);
  const std::vector<Attribute> attributes = ParseAttributes(odbc, true);
  if (Gives(attributes, "pqopt") || FamilyOfDriver(DriverName(attributes)) != DriverFamily::PostgreSql) return odbc;
  // A request the server does not acknowledge ends at the wait.
  const KeepaliveProbes probes = KeepaliveProbesWithin(seconds);
  AppendSetting(odbc, "pqopt",
                "{keepalives=1 keepalives_idle=" + std::to_string(probes.idle) +
                    " keepalives_interval=" + std::to_string(probes.interval) +
                    " keepalives_count=" + std::to_string(probes.count) +
                    " tcp_user_timeout=" + std::to_string(seconds * 1000) + "}");
  return odbc;
}

std::string OdbcAttribute(std::string_view connectionString, std::string_view keyword) {
  std::string odbc;
  try {
    odbc = OdbcConnectionString(connectionString);
  } catch (const EADOError&) {
    return {};
  }
  for (const Attribute& a : ParseAttributes(odbc, true)) {
    if (text::SameText(a.key, keyword)) return std::string(Unbraced(a.value));
  }
  return {};
}

}  // namespace ado

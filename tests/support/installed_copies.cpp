/*
 * Installs a business database once per process and hands out copies. For SQLite a template file
 * is made on first use and copied for each test. For PostgreSQL a list of spare schemas is shared
 * by InstallSchema, which takes a spare or builds one and renames it into place, and
 * RemoveInstalledSchema, which compares signatures, sets the rows back and returns the schema to
 * the list under a new name, or drops it. What is left over is removed when the process ends.
 */
#include "tests/support/installed_copies.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

#include "common/schema/business_database.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace testsupport::installed {

namespace fs = std::filesystem;

namespace {

// Runs `action` when the process that first called this ends, but not in a
// child it forked: the child's end leaves the parent's databases alone.
void AtProcessEnd(std::function<void()> action) {
  // The vector is made on the heap and never deleted, so it still exists when the exit handler
  // walks it. Actions run in the order they were added.
  static std::vector<std::function<void()>>* actions = nullptr;
  static pid_t owner = 0;
  if (actions == nullptr) {
    actions = new std::vector<std::function<void()>>;
    owner = getpid();
    std::atexit([] {
      // A forked child inherits the handler together with the list; its process id differs from
      // the owner's, so it leaves without running anything.
      if (getpid() != owner) return;
      for (const std::function<void()>& each : *actions) each();
    });
  }
  actions->push_back(std::move(action));
}

void Install(ado::TADOConnection& connection, const std::string& kind) {
  schema::CreateBusinessTables(connection, kind);
  schema::InsertInstallationRows(connection);
}

const fs::path& SqliteTemplateFile() {
  // The initializer runs on the first call only; if it throws, nothing is stored and the next call
  // tries again with a new folder.
  static const fs::path file = [] {
    const fs::path folder = NewTestFolder("veltorent_installed_");
    // Registered before the installation, so that the folder also goes when installing fails.
    AtProcessEnd([folder] {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    });
    const fs::path installed = folder / "business.s3db";
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(SqliteConnectionString(installed));
    Install(connection, kSQLiteKind);
    // Closed before the folder is listed, since an open database may still keep a journal beside
    // its file.
    connection.Close();
    // The copy takes the one file: a journal beside it would hold part of it.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path() != installed)
        throw std::runtime_error("The installed SQLite database left " + entry.path().string() + " beside it");
    }
    return installed;
  }();
  return file;
}

// What makes a schema's tables what they are, apart from their rows and the
// schema's name: the tables and every other object in it, columns, defaults,
// indexes, constraints, triggers, rules, routines, types and sequences. Two
// schemas of equal signatures hold the same tables.
std::string SchemaSignature(ado::TADOConnection& admin, const std::string& schema) {
  // Each object becomes one line of text, and the lines are sorted before hashing so that the
  // order of the catalog does not matter. Dropped columns count as well: PostgreSQL keeps their
  // pg_attribute entry, so a column added and dropped again still changes the signature. A schema
  // that does not exist gives the hash of the empty text, not a null.
  return QueryText(admin, R"(
select md5(coalesce(string_agg(item, E'\n' order by item), ''))
from pg_namespace s, lateral (
  select concat_ws(':', 'class', c.relname, c.relkind, c.relpersistence, c.relowner, c.relacl, c.reloptions,
                   c.relrowsecurity, c.relforcerowsecurity, c.relreplident, c.relhasrules, c.relhastriggers) as item
    from pg_class c where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'column', c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod),
                   a.attnotnull, a.attidentity, a.attgenerated, a.attisdropped, a.attcollation, a.attstorage,
                   a.attstattarget, a.attacl, pg_get_expr(d.adbin, d.adrelid))
    from pg_attribute a join pg_class c on c.oid = a.attrelid
    left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
    where c.relnamespace = s.oid and a.attnum > 0
  union all
  select concat_ws(':', 'index', c.relname, x.indisunique, x.indisprimary, x.indkey, x.indclass, x.indoption,
                   pg_get_expr(x.indexprs, x.indrelid), pg_get_expr(x.indpred, x.indrelid))
    from pg_index x join pg_class c on c.oid = x.indexrelid where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'constraint', c.relname, k.conname, pg_get_constraintdef(k.oid))
    from pg_constraint k left join pg_class c on c.oid = k.conrelid where k.connamespace = s.oid
  union all
  select concat_ws(':', 'trigger', c.relname, g.tgname, g.tgenabled)
    from pg_trigger g join pg_class c on c.oid = g.tgrelid where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'rule', c.relname, r.rulename)
    from pg_rewrite r join pg_class c on c.oid = r.ev_class where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'policy', c.relname, p.polname)
    from pg_policy p join pg_class c on c.oid = p.polrelid where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'routine', p.proname) from pg_proc p where p.pronamespace = s.oid
  union all
  select concat_ws(':', 'type', t.typname, t.typtype) from pg_type t where t.typnamespace = s.oid
  union all
  select concat_ws(':', 'sequence', c.relname, q.seqtypid, q.seqstart, q.seqincrement, q.seqmax, q.seqmin,
                   q.seqcache, q.seqcycle)
    from pg_sequence q join pg_class c on c.oid = q.seqrelid where c.relnamespace = s.oid
  union all
  select concat_ws(':', 'other', s.nspowner, s.nspacl,
                   (select count(*) from pg_operator where oprnamespace = s.oid),
                   (select count(*) from pg_collation where collnamespace = s.oid),
                   (select count(*) from pg_conversion where connamespace = s.oid),
                   (select count(*) from pg_opclass where opcnamespace = s.oid),
                   (select count(*) from pg_opfamily where opfnamespace = s.oid),
                   (select count(*) from pg_statistic_ext where stxnamespace = s.oid),
                   (select count(*) from pg_ts_config where cfgnamespace = s.oid),
                   (select count(*) from pg_ts_dict where dictnamespace = s.oid),
                   (select count(*) from pg_extension where extnamespace = s.oid),
                   (select count(*) from pg_default_acl where defaclnamespace = s.oid))
) items
where s.nspname = ')" + schema + "'");
}

// Empties every table that has held a row or been analysed, forgets what the
// planner learnt of them and starts every sequence again, all as the tables
// were when they were made.
void EmptyTables(ado::TADOConnection& admin, const std::string& schema) {
  // Size shows tables that were written to, even if their rows were deleted since, and reltuples
  // is -1 until a table is vacuumed or analysed on servers that tell the two apart. All tables go
  // into one truncate, because PostgreSQL refuses to truncate a table that a foreign key of an
  // unnamed table refers to. With false as its last argument setval makes the next value the start
  // itself: a sequence starting at 1 gives 1, not 2.
  admin.Execute(R"(
do $$
declare
  written text;
  sequence record;
begin
  select string_agg(c.oid::regclass::text, ', ') into written from pg_class c
    where c.relnamespace = ')" + schema + R"('::regnamespace and c.relkind = 'r'
      and (pg_relation_size(c.oid) > 0 or c.reltuples >= 0);
  if written is not null then
    execute 'truncate ' || written;
  end if;
  delete from pg_statistic
    where starelid in (select oid from pg_class where relnamespace = ')" + schema + R"('::regnamespace);
  for sequence in select q.seqrelid, q.seqstart from pg_sequence q join pg_class c on c.oid = q.seqrelid
                    where c.relnamespace = ')" + schema + R"('::regnamespace loop
    perform setval(sequence.seqrelid, sequence.seqstart, false);
  end loop;
end $$)");
}

// Installed schemas of this process that no test holds, and the signature
// every installed schema has.
struct SpareSchemas {
  // Used as a stack: the schema returned last is handed out first.
  std::vector<std::string> names;
  // Empty until the first schema is installed, and then unchanged for the rest of the process.
  std::string signature;
};

SpareSchemas& Spares(ado::TADOConnection& admin) {
  // The admin connection of the first call is held by reference for the clean-up, so it must live
  // until the process ends; those of later calls are not used for it.
  static SpareSchemas* spares = [&admin] {
    auto* made = new SpareSchemas;
    AtProcessEnd([&admin, made] {
      // Only schemas on the list are dropped here; one that a test still holds is left to
      // RemoveInstalledSchema.
      for (const std::string& name : made->names) {
        // Caught for each schema, so that one failed drop does not keep the others from being
        // tried.
        try {
          admin.Execute("drop schema " + name + " cascade");
        } catch (const std::exception&) {
          // The server is going too; nothing is left to tidy.
        }
      }
    });
    return made;
  }();
  return *spares;
}

std::string NewInstalledSchema(ado::TADOConnection& admin, const std::string& server) {
  const std::string name = UniqueTestName("installed_");
  admin.Execute("create schema " + name);
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  // The installation runs on a connection whose search path is the new schema, which leaves the
  // admin connection's own path alone.
  connection.SetConnectionString(SchemaConnectionString(server, name));
  Install(connection, kPostgreSQLKind);
  return name;
}

}  // namespace

std::string SqliteConnectionString(const fs::path& file) {
  return "DRIVER=SQLite3;Database=" + file.string() + ";";
}

std::string SchemaConnectionString(const std::string& server, const std::string& schema) {
  // Both "A=1" and "A=1;" become "A=1;ConnSettings=set search_path to s1" for a schema s1, without
  // a doubled separator.
  const bool endsWithSeparator = !server.empty() && server.back() == ';';
  return server + (endsWithSeparator ? "" : ";") + "ConnSettings=set search_path to " + schema;
}

// Without copy options copy_file raises an error when the target exists, so an existing database
// is not overwritten.
void CopyInstalledSqlite(const fs::path& file) { fs::copy_file(SqliteTemplateFile(), file); }

void InstallSchema(ado::TADOConnection& admin, const std::string& server, const std::string& schema) {
  SpareSchemas& spares = Spares(admin);
  std::string installed;
  if (spares.names.empty()) {
    installed = NewInstalledSchema(admin, server);
    // Taken while the schema is fresh, before a test can change it; later installations are held
    // to this first one.
    if (spares.signature.empty()) spares.signature = SchemaSignature(admin, installed);
  } else {
    installed = spares.names.back();
    spares.names.pop_back();
  }
  // Without cascade the drop fails if the schema holds anything, so a test's own tables are not
  // lost unnoticed. It also frees the name for the rename.
  admin.Execute("drop schema " + schema);
  // A rename changes only the schema's entry in the catalog, so the cost does not grow with the
  // number of tables.
  admin.Execute("alter schema " + installed + " rename to " + schema);
}

void RemoveInstalledSchema(ado::TADOConnection& admin, const std::string& schema) {
  SpareSchemas& spares = Spares(admin);
  // Compared before any row is touched. A test that added an index gives another signature, and
  // its schema is dropped; so is every schema when none was installed in this process, as the
  // stored signature is then empty and no hash equals it.
  if (SchemaSignature(admin, schema) == spares.signature) {
    try {
      EmptyTables(admin, schema);
      // The search path belongs to the session, so it is reset after the rows are in; otherwise
      // later statements on the shared admin connection would still look in this schema.
      admin.Execute("set search_path to " + schema);
      schema::InsertInstallationRows(admin);
      admin.Execute("reset search_path");
      const std::string spare = UniqueTestName("installed_");
      admin.Execute("alter schema " + schema + " rename to " + spare);
      // Listed only after the rename went through, so that the list never names a schema that was
      // not put back.
      spares.names.push_back(spare);
      return;
    } catch (const std::exception&) {
      // Dropped below, as any schema whose rows cannot be set back.
      admin.Execute("reset search_path");
    }
  }
  admin.Execute("drop schema " + schema + " cascade");
}

}  // namespace testsupport::installed

/*
 * Drives the settings manager through files in temporary folders: on save, registered clients add
 * keys under a root node that is written as text, and on load they read them back from the parsed
 * root. The client and manager classes here record their calls and the values they saw, which lets
 * the tests tell how far a run got before it stopped. Failures come back as negative codes, or as
 * the client's own code when a client fails.
 */
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "basic/SettingMgrInterface.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace basic;

namespace
{

class Client : public SettingClientInterface
{
public:
	Client(std::string const& name, int save_ret = 0) : _name(name), _save_ret(save_ret) {}

	int save_settings(ConfKeyMulti& root) override
	{
		++_nbr_saves;
		// A client registered twice runs this twice on the same root, yet the saved file holds its
		// key once.
		root.add_unique(ConfKeyData(_name, _value));
		return _save_ret;
	}

	int load_settings(ConfKeyMulti const& root) override
	{
		++_nbr_loads;
		_seen_root_name = root.get_name();
		_seen_nbr_keys = root.get_nbr_keys();
		_value = root.get_key_str(_name);
		return 0;
	}

	std::string _name;
	int _save_ret;
	std::string _value = "v";
	int _nbr_saves = 0;
	int _nbr_loads = 0;
	std::string _seen_root_name;
	// Starts at -1 so that a load which found no keys, giving 0, differs from no load at all.
	long _seen_nbr_keys = -1;
};

class HookMgr : public SettingMgrInterface
{
public:
	int _post_save_seen = 0;
	int _nbr_load_pre = 0;

private:
	// Runs even after a client has failed, with that client's code in ret_val.
	void do_save_settings_post(ConfKeyMulti&, std::string const&, int& ret_val) override { _post_save_seen = ret_val; }
	void do_load_settings_pre(ConfKeyMulti const&, std::string const&, int&) override { ++_nbr_load_pre; }
};

std::string read_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	std::stringstream ss;
	ss << f.rdbuf();
	return ss.str();
}

void write_file(std::string const& path, std::string const& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(SettingMgrInterface, registration_codes)
{
	SettingMgrInterface mgr;
	Client a("a");
	Client b("b");
	EXPECT_EQ(-1022, mgr.unregister_client(a));
	EXPECT_EQ(0, mgr.register_client(a));
	EXPECT_EQ(-1023, mgr.register_client(a));
	EXPECT_EQ(0, mgr.register_client(b));
	EXPECT_EQ(0, mgr.get_client_pos(a));
	// The second registration of a returned -1023 but still took a place: a holds positions 0 and
	// 1, so b is at 2.
	EXPECT_EQ(2, mgr.get_client_pos(b));
	// The code -1021 tells that a is still registered once more. The next call removes that last
	// entry and returns 0.
	EXPECT_EQ(-1021, mgr.unregister_client(a));
	EXPECT_EQ(0, mgr.get_client_pos(a));
	EXPECT_EQ(0, mgr.unregister_client(a));
	EXPECT_EQ(-1, mgr.get_client_pos(a));
	EXPECT_EQ(0, mgr.unregister_all_clients());
	EXPECT_EQ(-1, mgr.get_client_pos(b));
}

TEST(SettingMgrInterface, empty_save_and_load_round_trip)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("s.cfg.txt");
	SettingMgrInterface mgr;
	ASSERT_EQ(0, mgr.save_settings(path));
	EXPECT_EQ("Default =\n{\n}", read_file(path));

	Client c("c");
	mgr.register_client(c);
	ASSERT_EQ(0, mgr.load_settings(path));
	EXPECT_EQ("Default", c._seen_root_name);
	EXPECT_EQ(0, c._seen_nbr_keys);
}

TEST(SettingMgrInterface, twice_registered_client_runs_twice_and_writes_once)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("s.cfg.txt");
	SettingMgrInterface mgr;
	Client c("c");
	mgr.register_client(c);
	mgr.register_client(c);
	ASSERT_EQ(0, mgr.save_settings(path));
	EXPECT_EQ(2, c._nbr_saves);
	EXPECT_EQ("Default =\n{\n   c = v\n}", read_file(path));
}

TEST(SettingMgrInterface, failing_client_stops_the_save_and_keeps_the_file)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("s.cfg.txt");
	write_file(path, "previous");
	HookMgr mgr;
	Client a("a", 5);
	Client b("b");
	mgr.register_client(a);
	mgr.register_client(b);
	// Clients run in the order of registration and the first nonzero result ends the run, so b is
	// not asked to save and the old file stays.
	EXPECT_EQ(5, mgr.save_settings(path));
	EXPECT_EQ(0, b._nbr_saves);
	EXPECT_EQ(5, mgr._post_save_seen);
	EXPECT_EQ("previous", read_file(path));
}

TEST(SettingMgrInterface, anonymous_key_gives_a_code_not_an_exception)
{
	class Anonymous : public SettingClientInterface
	{
		int save_settings(ConfKeyMulti& root) override
		{
			// A default-made key has no name and cannot be written as text, which the manager must
			// report as a return value.
			root.push_back(ConfKeyData());
			return 0;
		}
		int load_settings(ConfKeyMulti const&) override { return 0; }
	};
	plx_test::TempDir dir;
	SettingMgrInterface mgr;
	Anonymous anon;
	mgr.register_client(anon);
	EXPECT_EQ(-1015, mgr.save_settings(dir.file("s.cfg.txt")));
}

TEST(SettingMgrInterface, unwritable_folder_keeps_the_previous_file)
{
	if (geteuid() == 0)
	{
		// Root writes anywhere: use a path whose folder is missing instead.
		SettingMgrInterface mgr;
		plx_test::TempDir dir;
		EXPECT_EQ(-1018, mgr.save_settings(dir.file("missing/s.cfg.txt")));
		return;
	}
	plx_test::TempDir dir;
	const std::string path = dir.file("s.cfg.txt");
	write_file(path, "previous");
	// Only the folder loses its write permission. The old file could still be opened for writing,
	// so the expected failure means that the save needs to create or rename an entry in the
	// folder.
	chmod(dir.path().c_str(), 0555);
	SettingMgrInterface mgr;
	EXPECT_EQ(-1018, mgr.save_settings(path));
	// Restored before the test ends, as nothing inside a read-only folder can be deleted.
	chmod(dir.path().c_str(), 0755);
	EXPECT_EQ("previous", read_file(path));
}

TEST(SettingMgrInterface, load_results_by_file_content)
{
	// The last field is also the expected number of pre-load hook calls: neither the hook nor the
	// client runs unless the whole text has been parsed. A missing closing brace gives -2044,
	// while an empty value and carriage returns are accepted.
	struct Case { char const* content; int ret; int nbr_clients_run; };
	const Case cases[] = {
		{ "", -1024, 0 },
		{ "x = 1", -1016, 0 },
		{ "r =\n{\n   c = 7\n", -2044, 0 },
		{ "= 1", -2039, 0 },
		{ "r =\n{\n   c = 7\n   b =\n}\n", 0, 1 },
		{ "r =\r\n{\r\n   c = 7\r\n}\r\n", 0, 1 },
		{ "a/b = 1", -2039, 0 },
	};
	plx_test::TempDir dir;
	const std::string path = dir.file("s.cfg.txt");
	for (auto const& c : cases)
	{
		write_file(path, c.content);
		// A new manager and client for each case keep the counters from adding up over the table.
		HookMgr mgr;
		Client cl("c");
		mgr.register_client(cl);
		EXPECT_EQ(c.ret, mgr.load_settings(path)) << c.content;
		EXPECT_EQ(c.nbr_clients_run, cl._nbr_loads) << c.content;
		EXPECT_EQ(c.nbr_clients_run, mgr._nbr_load_pre) << c.content;
		if (c.ret == 0)
		{
			EXPECT_EQ("7", cl._value);
		}
	}
}

TEST(SettingMgrInterface, missing_file_runs_nothing)
{
	plx_test::TempDir dir;
	HookMgr mgr;
	Client c("c");
	mgr.register_client(c);
	EXPECT_EQ(-1020, mgr.load_settings(dir.file("nope.cfg.txt")));
	EXPECT_EQ(0, c._nbr_loads);
	EXPECT_EQ(0, mgr._nbr_load_pre);
}

TEST(SettingMgrInterface, load_file_adds_one_line_feed_per_line)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("f.txt");
	std::string content;
	write_file(path, "a\nb");
	EXPECT_EQ(0, SettingMgrInterface::load_file(content, path));
	EXPECT_EQ("a\nb\n", content);
	write_file(path, "a\r\nb\n");
	// The string still holds the first file's text here, so the check below also shows that
	// loading replaces the content. The carriage return is kept, and a final line feed already
	// present is not doubled.
	EXPECT_EQ(0, SettingMgrInterface::load_file(content, path));
	EXPECT_EQ("a\r\nb\n", content);
}

/*
 * Tests how plug-in settings go to a text file and come back, and how the latest file is loaded
 * automatically. SettingMgr::init takes name, manufacturer and version from a DSP object; the name
 * gives the section at the root of the file, by which a later load recognises its own files.
 * Registered clients add their keys on a save, in order of registration, and read them back from
 * the loaded tree. The SettingAutoload object can be had after init and is gone again after
 * restore; it keeps an on/off flag and a file path in a persistent key store.
 */
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "mppi/params/ParamReorder.h"
#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SettingDspMixin.h"
#include "mppi/host/SettingMgr.h"
#include "sys/PersistentKeyList.h"

#include "lib/mppi/support/DspStub.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{

class NamedDsp : public plx_test::DspStub
{
public:
	NamedDsp(std::string name, double version) : _name(std::move(name)), _version(version) {}
	double get_property(const char* name_0) const override
	{
		return (std::string(name_0) == "plugin_version") ? _version : 0.0;
	}
	std::string get_string_property(const char* name_0) const override
	{
		const std::string n(name_0);
		return (n == "plugin_name") ? _name : (n == "manufacturer") ? "Brantel" : "";
	}

private:
	std::string _name;
	double _version;
};

// Keeps one string key; counts the loads it sees.
class Client : public basic::SettingClientInterface
{
public:
	explicit Client(std::string key) : _key(std::move(key)) {}
	int save_settings(basic::ConfKeyMulti& root) override
	{
		root.add_unique(basic::ConfKeyData(_key.c_str(), _value.c_str()));
		return 0;
	}
	int load_settings(basic::ConfKeyMulti const& root) override
	{
		// Counted before the key is read, so a test can tell a load that reached the client from
		// one that was refused or skipped earlier.
		++ _nbr_load;
		_value = root.get_key_str(_key);
		return 0;
	}

	std::string _key;
	std::string _value = "saved";
	int _nbr_load = 0;
};

// A file that cannot be opened gives an empty string, so the searches in it fail and the test with
// them.
std::string read_text(std::string const& path)
{
	std::ifstream f(path);
	std::stringstream ss;
	ss << f.rdbuf();
	return ss.str();
}

// The framework makes a new fixture for each test, so _mgr starts without clients or identity.
// Each test calls init itself.
class SettingMgrTest : public ::testing::Test
{
protected:
	plx_test::TempDir _dir;
	NamedDsp _dsp { "Plexivo", 1.3 };
	mppi::SettingMgr _mgr;
};

TEST_F(SettingMgrTest, identity_from_the_dsp_properties)
{
	EXPECT_EQ(_mgr.use_autoload(), nullptr);
	ASSERT_EQ(_mgr.init(_dsp), 0);
	EXPECT_EQ(_mgr.get_section_name(), "Plexivo_config_section");
	// The version is written with two decimals: 1.3 becomes "1.30".
	EXPECT_EQ(_mgr.get_version_text(), "1.30");
	ASSERT_NE(_mgr.use_autoload(), nullptr);
	EXPECT_EQ(_mgr.use_autoload()->make_path(), "Brantel/Plexivo/Autoload/");

	NamedDsp other("My Synth-2!", 2.05);
	mppi::SettingAutoload const* first = _mgr.use_autoload();
	// A second init without a restore in between replaces the identity.
	_mgr.init(other);
	// Space, hyphen and exclamation mark each turn into an underscore. The last one meets the one
	// that starts "_config_section", hence the double underscore.
	EXPECT_EQ(_mgr.get_section_name(), "My_Synth_2__config_section");
	EXPECT_EQ(_mgr.get_version_text(), "2.05");
	EXPECT_NE(_mgr.use_autoload(), nullptr);
	(void)first;

	_mgr.restore();
	EXPECT_EQ(_mgr.use_autoload(), nullptr);
	EXPECT_TRUE(_mgr.get_section_name().empty());
	EXPECT_TRUE(_mgr.get_version_text().empty());
	EXPECT_STREQ(mppi::SettingMgr::FILE_EXT_0, "cfg.txt");
}

TEST_F(SettingMgrTest, saved_file_has_section_root_then_version_then_clients)
{
	Client a("alpha_key");
	Client b("beta_key");
	ASSERT_EQ(_mgr.register_client(a), 0);
	ASSERT_EQ(_mgr.register_client(b), 0);
	_mgr.init(_dsp);
	const std::string path = _dir.file("s.cfg.txt");
	ASSERT_EQ(_mgr.save_settings(path), 0);
	const std::string text = read_text(path);
	const size_t root = text.find("Plexivo_config_section");
	const size_t version = text.find("version");
	const size_t ka = text.find("alpha_key");
	const size_t kb = text.find("beta_key");
	ASSERT_NE(root, std::string::npos);
	EXPECT_LT(root, version);
	EXPECT_LT(version, ka);
	EXPECT_LT(ka, kb);
	EXPECT_NE(text.find("1.30"), std::string::npos);
	// The search goes on behind the first hit: the version must be written once.
	EXPECT_EQ(text.find("version", version + 1), std::string::npos);

	// Emptied first, so that "saved" can only come from the file.
	a._value.clear();
	ASSERT_EQ(_mgr.load_settings(path), 0);
	EXPECT_EQ(a._value, "saved");
}

// The file's root is the section of "Other", while _mgr expects Plexivo_config_section. The check
// comes before any client is called, so the load count stays 0 and there is nothing to undo.
TEST_F(SettingMgrTest, file_of_another_plugin_is_refused_before_the_clients)
{
	Client a("alpha_key");
	const std::string path = _dir.file("other.cfg.txt");
	{
		mppi::SettingMgr other;
		NamedDsp other_dsp("Other", 1.3);
		other.register_client(a);
		other.init(other_dsp);
		ASSERT_EQ(other.save_settings(path), 0);
	}
	_mgr.register_client(a);
	_mgr.init(_dsp);
	a._value = "mine";
	EXPECT_EQ(_mgr.load_settings(path), mppi::SettingMgr::Err_OTHER_PLUGIN);
	EXPECT_EQ(a._nbr_load, 0);
	EXPECT_EQ(a._value, "mine");
}

TEST_F(SettingMgrTest, version_is_not_compared_on_load)
{
	Client a("alpha_key");
	const std::string path = _dir.file("old.cfg.txt");
	{
		mppi::SettingMgr older;
		// Same name but version 0.5: the name alone decides whether the file is accepted.
		NamedDsp old_dsp("Plexivo", 0.5);
		older.register_client(a);
		older.init(old_dsp);
		ASSERT_EQ(older.save_settings(path), 0);
	}
	_mgr.register_client(a);
	_mgr.init(_dsp);
	EXPECT_EQ(_mgr.load_settings(path), 0);
	EXPECT_EQ(a._nbr_load, 1);
}


TEST(SettingDspMixin, without_host_registers_no_client)
{
	class Dsp : public plx_test::DspStub, public mppi::SettingDspMixin
	{
	public:
		// The mixin is named explicitly; a plain use_settings() here would call this override
		// again without end.
		mppi::SettingMgr& use_settings() override { return SettingDspMixin::use_settings(); }
		mppi::SettingMgr const& use_settings() const override { return SettingDspMixin::use_settings(); }
	} dsp;
	EXPECT_EQ(dsp.init_settings(), 0);
	EXPECT_NE(dsp.use_settings().use_autoload(), nullptr);
	mppi::ParamReorder reorder;
	EXPECT_EQ(dsp.use_settings().register_client(reorder), 0);  // nothing registered before
	dsp.restore_settings();
	EXPECT_EQ(dsp.use_settings().use_autoload(), nullptr);
	// restore_settings drops the autoload object but not the registrations: the client keeps
	// position 0.
	EXPECT_EQ(dsp.use_settings().get_client_pos(reorder), 0);
}

// Autoload: one preference node per test, so runs do not see each other.
class SettingAutoloadTest : public ::testing::Test
{
protected:
	// The test's name becomes part of the plug-in name and so of the key store path. _autoload is
	// fetched after init because use_autoload gives null before it.
	void SetUp() override
	{
		const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
		_dsp = std::make_unique<NamedDsp>("Plexivo " + name, 1.3);
		_mgr.register_client(_client);
		_mgr.init(*_dsp);
		_autoload = _mgr.use_autoload();
	}

	// Saves "from file" and then puts the client back to "default", so a later load shows in the
	// value.
	std::string save_file()
	{
		const std::string path = _dir.file("last.cfg.txt");
		_client._value = "from file";
		EXPECT_EQ(_mgr.save_settings(path), 0);
		_client._value = "default";
		return path;
	}

	plx_test::TempDir _dir;
	Client _client { "alpha_key" };
	std::unique_ptr<NamedDsp> _dsp;
	mppi::SettingMgr _mgr;
	mppi::SettingAutoload* _autoload = nullptr;
};

TEST_F(SettingAutoloadTest, nothing_written_means_nothing_loaded)
{
	EXPECT_FALSE(_autoload->is_latest_config_file_autoloading_enabled());
	EXPECT_FALSE(_autoload->is_latest_config_file_existing());
	EXPECT_EQ(_autoload->get_latest_config_file(), "");
	std::string path = "stale";
	// True means there is no file to load. The path is cleared as well, so a caller does not go on
	// with its old text.
	EXPECT_TRUE(_autoload->check_and_retrieve_latest_config_file(path));
	EXPECT_EQ(path, "");
	EXPECT_EQ(_autoload->autoload_latest(), 0);
	EXPECT_EQ(_client._nbr_load, 0);
	EXPECT_EQ(_autoload->autoload_multi(), 0);
}

TEST_F(SettingAutoloadTest, flag_and_file_together_load_the_file)
{
	const std::string path = save_file();
	ASSERT_EQ(_autoload->set_latest_config_file(path), 0);
	// A stored path alone does nothing while the flag is off, and that counts as success.
	EXPECT_EQ(_autoload->autoload_latest(), 0);
	EXPECT_EQ(_client._nbr_load, 0);  // autoload off

	ASSERT_EQ(_autoload->enable_latest_config_file_autoloading(true), 0);
	std::string got;
	EXPECT_FALSE(_autoload->check_and_retrieve_latest_config_file(got));
	EXPECT_EQ(got, path);
	_autoload->execute_autoloading();
	EXPECT_EQ(_client._nbr_load, 1);
	EXPECT_EQ(_client._value, "from file");
}

TEST_F(SettingAutoloadTest, flag_values)
{
	// Writes the raw key at the same path as _autoload, to reach texts that the enable call may
	// not produce.
	sys::PersistentKeyList store(_autoload->make_path(), false);
	struct Case { const char* value; bool on; };
	// The value need not be a number: "yes" is on, while an empty text and "07" are off.
	for (Case c : { Case { "1", true }, Case { "0", false }, Case { "", false }, Case { "07", false }, Case { "yes", true } })
	{
		ASSERT_EQ(store.set_key(mppi::SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0, c.value), 0);
		EXPECT_EQ(_autoload->is_latest_config_file_autoloading_enabled(), c.on) << c.value;
	}
}

TEST_F(SettingAutoloadTest, autoload_on_without_file_and_missing_file_load_nothing)
{
	ASSERT_EQ(_autoload->enable_latest_config_file_autoloading(true), 0);
	EXPECT_EQ(_autoload->autoload_latest(), 0);
	ASSERT_EQ(_autoload->set_latest_config_file(_dir.file("gone.cfg.txt")), 0);
	// On without a path is no error, but a path to a file that is not there gives a nonzero code.
	EXPECT_NE(_autoload->autoload_latest(), 0);
	_autoload->execute_autoloading();
	EXPECT_EQ(_client._nbr_load, 0);
	EXPECT_TRUE(_autoload->is_latest_config_file_autoloading_enabled());
	// Despite its name, this tells whether a path is stored: it is true here although the file
	// does not exist. The failed load has changed neither the path nor the flag.
	EXPECT_TRUE(_autoload->is_latest_config_file_existing());
}

}  // namespace

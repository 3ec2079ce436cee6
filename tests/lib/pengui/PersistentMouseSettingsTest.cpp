/*
 * Checks how the mouse behaviour setting is cached in memory and stored as text, by reaching the
 * same key two ways: through the settings object and through a raw key list. The object is a
 * process-wide singleton, so the fixture points it at a node named after the running test and
 * moves it away at the end. Setting writes through to the store, updating reloads from it and
 * repairs bad text, and getting answers from memory.
 */
#include "pengui/PersistentMouseSettings.h"
#include "sys/PersistentKeyList.h"

#include "support/Mutator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using pengui::PersistentMouseSettings;

// Each test works on its own node of the key store, under the test run's home.
class PersistentMouseSettingsTest : public ::testing::Test
{
protected:
	PersistentMouseSettingsTest()
	{
		_path = std::string("PlxTest/Mouse_")
		      + ::testing::UnitTest::GetInstance()->current_test_info()->name();
		_settings.set_base_path(_path.c_str());
	}
	~PersistentMouseSettingsTest() override
	{
		// The path moves first, so the default written by the next call goes to this other node
		// and not over the test's own key.
		_settings.set_base_path("Brantel");
		_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_DEFAULT);
	}

	std::string read_key()
	{
		// A key that get_key leaves unset then shows up as a text that no test expects.
		std::string val = "<none>";
		sys::PersistentKeyList(_path, false).get_key("MouseCompatibility", val);
		return val;
	}
	void write_key(std::string const& val)
	{
		sys::PersistentKeyList(_path, false).set_key("MouseCompatibility", val);
	}

	PersistentMouseSettings& _settings = PersistentMouseSettings::get_instance();
	std::string _path;
};

}  // namespace

TEST_F(PersistentMouseSettingsTest, InvalidOrMissingValuesReadAsDefaultAndAreRewritten)
{
	struct Case
	{
		char const* _stored;   // null: no key
		int _read;
		char const* _after;
	};
	for (Case const& c : { Case { nullptr, 0, "0" }, Case { "7", 0, "0" }, Case { "-1", 0, "0" },
	                       Case { "x1", 0, "0" }, Case { "1", 1, "1" }, Case { "0", 0, "0" },
	                       Case { "1 extra", 1, "1 extra" } })
	{
		SCOPED_TRACE(c._stored == nullptr ? "missing" : c._stored);
		// The missing case runs first and moves both the fixture and the settings to another node;
		// the later cases stay on that longer path.
		if (c._stored == nullptr)
		{
			_path += "_missing";
			_settings.set_base_path(_path.c_str());
		}
		else
		{
			write_key(c._stored);
		}
		// The update has to come before read_key, as it rewrites the key: "7" is out of range and
		// "x1" is no number, so both become "0", while "1 extra" reads as 1 and keeps its text.
		EXPECT_EQ(_settings.update_mouse_behaviour(), c._read);
		EXPECT_EQ(read_key(), c._after);
	}
}

TEST_F(PersistentMouseSettingsTest, CachedValueIgnoresLaterWritesUntilUpdated)
{
	write_key("1");
	_settings.update_mouse_behaviour();
	write_key("0");
	EXPECT_EQ(_settings.get_mouse_behaviour(), PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	EXPECT_EQ(_settings.update_mouse_behaviour(), PersistentMouseSettings::MouseBehaviour_DEFAULT);
}

TEST_F(PersistentMouseSettingsTest, SettingWritesTheDecimalValue)
{
	_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	EXPECT_EQ(read_key(), "1");
	EXPECT_EQ(_settings.get_mouse_behaviour(), PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
}

// A node path the store refuses leaves the value in memory and reads as default.
TEST_F(PersistentMouseSettingsTest, StoreErrorsStayInside)
{
	_settings.set_base_path("../../bad");
	EXPECT_NO_THROW(_settings.set_mouse_behaviour(PersistentMouseSettings::MouseBehaviour_COMPATIBILITY));
	EXPECT_EQ(_settings.get_mouse_behaviour(), PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	EXPECT_EQ(_settings.update_mouse_behaviour(), PersistentMouseSettings::MouseBehaviour_DEFAULT);
}

// Damaged stored values always read as 0 or 1; one that does not start with
// 0 or 1 as a number is replaced by "0".
TEST_F(PersistentMouseSettingsTest, DamagedStoredValuesReadAsZeroOrOne)
{
	plx_test::Mutator mutator(20, "01-+ 9x\t");
	std::vector<plx_test::Mutator::Bytes> const seeds { { '0' }, { '1' }, { '1', '0' } };
	mutator.for_each_case(seeds, 120, [this] (plx_test::Mutator::Bytes const& bytes, std::string const& name) {
		SCOPED_TRACE(name);
		std::string const stored(bytes.begin(), bytes.end());
		write_key(stored);
		int const b = _settings.update_mouse_behaviour();
		ASSERT_TRUE(b == 0 || b == 1);
		std::string const after = read_key();
		// The third seed reads as 10, which is out of range, so it becomes "0".
		EXPECT_TRUE(after == stored || after == "0") << after;
	});
}

#include "fuzz/Targets.h"

#include "fuzz/basic/ConfKeyCompare.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

using namespace basic;

namespace plx_fuzz
{

namespace
{

// Any text read as a settings file: a key or null with one of the reader's
// codes. A tree read without error is written again, and that text reads
// back to the same tree.
void run(uint8_t const* data_ptr, size_t len)
{
	static const int codes[] = { 0, -1015, -1016, -1017, -1018, -1019, -1020 };
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	ConfKeyFactory& factory = ConfKeyFactory::get_instance();
	std::unique_ptr<ConfKeyInterface> key;
	try
	{
		key.reset(factory.create_key(text));
	}
	catch (std::runtime_error const&)
	{
		return;  // a key name holding a path delimiter
	}
	const int err = factory.get_last_error();
	require(std::find(std::begin(codes), std::end(codes), err) != std::end(codes), "settings: a reader code");
	if (!key || err != 0)
	{
		return;
	}
	std::string written;
	try
	{
		require(key->write_to_string(written) == 0, "settings: a tree read without error can be written");
	}
	catch (std::runtime_error const&)
	{
		return;  // an anonymous key: the writer refuses it by design
	}
	std::unique_ptr<ConfKeyInterface> back(factory.create_key(written));
	require(factory.get_last_error() == 0 && back != nullptr, "settings: the written text reads back");
	require(is_same_key(*key, *back), "settings: the written text reads back to the same tree");
}

std::vector<Bytes> make_seeds()
{
	ConfKeyMulti root("Default");
	root.push_back(ConfKeyData("version", "1"));
	ConfKeyData gain("gain", "0.5");
	gain.set_comment("default level");
	root.push_back(gain);
	ConfKeyMulti midi("midi");
	midi.set_comment("MIDI setup");
	ConfKeyContentMulti channels;
	for (char const* c : { "1", "2", "3", "a b", "x,y", "say \"hi\"", "a//b", "=" })
	{
		channels.push_back(ConfKeyContentString(c));
	}
	ConfKeyContentMulti nested;
	nested.push_back(ConfKeyContentString("{x}"));
	channels.push_back(nested);
	midi.push_back(ConfKeyData("channels", channels));
	root.push_back(midi);
	root.push_back(ConfKeyMulti("empty"));

	std::vector<Bytes> seeds;
	std::string text;
	root.write_to_string(text);
	seeds.push_back(to_bytes(text.data(), text.size()));
	text.clear();
	ConfKeyData("x", "y").write_to_string(text);
	seeds.push_back(to_bytes(text.data(), text.size()));
	return seeds;
}

}  // namespace

Target const settings_text { "settings_text", &run, &make_seeds };

}  // namespace plx_fuzz

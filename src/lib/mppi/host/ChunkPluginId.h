#pragma once

#include <cstdint>

namespace mppi
{

// Payload of the state chunk's plug-in identifier section: four characters.
class ChunkPluginId
{
public:
	static constexpr long NAME_LEN = 4;
	// Section identifier.
	static const char _id_plugin_id[NAME_LEN + 1];

	ChunkPluginId() = default;
	ChunkPluginId(ChunkPluginId const& other) = default;
	ChunkPluginId& operator=(ChunkPluginId const& other) = default;
	virtual ~ChunkPluginId() = default;

	// Copies four bytes.
	void set_name(const uint8_t* four_chars);
	const uint8_t* get_name() const { return _name; }

private:
	uint8_t _name[NAME_LEN] = {};
};

}  // namespace mppi

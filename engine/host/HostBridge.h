#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class World;

using HostValue = std::variant<std::monostate, bool, int, std::string>;

// The host that a phone build runs inside (an activity that shows videos and knows the distribution
// channel). The game calls its methods by name; the host answers later with messages to a named scene
// object, delivered between frames (see MessageReceiver). A desktop build has no host unless one is
// installed (the simulated host, tests).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Synchronous call of a host method; an unknown method returns an empty value.
    virtual HostValue Call(const std::string& method, const std::vector<HostValue>& args) = 0;
    // Called once a frame before the game updates, so a host can deliver its messages.
    virtual void Tick(World& /*world*/) {}

    static HostBridge* Current();
    // Installs a host (null removes it) and returns the previous one.
    static std::unique_ptr<HostBridge> Install(std::unique_ptr<HostBridge> host);

    // Posts `method` with `arg` to every MessageReceiver on the scene object named `objectName` (active
    // or not), at the start of the next frame. A missing object logs one line.
    static void SendMessage(World& world, const std::string& objectName, const std::string& method,
                            const std::string& arg = {});
};

// A component that takes messages from the host by method name.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual void OnHostMessage(const std::string& method, const std::string& arg) = 0;
};

}  // namespace eng

/*
 * Keeps the one installed host in a process-wide slot and turns host messages into tasks posted to
 * a World.
 */
#include "engine/host/HostBridge.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
std::unique_ptr<HostBridge>& Slot() {
    static std::unique_ptr<HostBridge> host;
    return host;
}
}  // namespace

HostBridge* HostBridge::Current() {
    return Slot().get();
}

std::unique_ptr<HostBridge> HostBridge::Install(std::unique_ptr<HostBridge> host) {
    // Ownership of the previous host passes to the caller, who can reinstall it later; dropping
    // the result destroys it.
    return std::exchange(Slot(), std::move(host));
}

void HostBridge::SendMessage(World& world, const std::string& objectName, const std::string& method,
                             const std::string& arg) {
    World* w = &world;
    // The strings are captured by value because the task outlives this call. The target is looked
    // up when the task runs, so an object created in between is still found.
    w->Post([w, objectName, method, arg] {
        SceneObject* target = w->Find(objectName, true);
        if (!target) {
            Log::Error("host message " + method + ": no scene object named " + objectName);
            return;
        }
        for (MessageReceiver* r : target->GetComponents<MessageReceiver>()) r->OnHostMessage(method, arg);
    });
}

}  // namespace eng

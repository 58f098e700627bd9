/*
 * Maps each main-window module to the admin switch and the right that guard it, and decides access
 * from a Session.
 */
#include "Gates.h"

ModuleGate moduleGate(Module module) {
    switch (module) {
    case Module::Accounts:
        return {AdminSwitch::BlockAccounts, Right::Accounts};
    case Module::Store:
        return {AdminSwitch::BlockStore, Right::Store};
    case Module::Statistics:
        return {AdminSwitch::BlockStatistics, Right::Statistics};
    case Module::Mirrors:
        return {AdminSwitch::BlockMirrors, Right::Mirrors};
    case Module::Diary:
        return {AdminSwitch::BlockDiary, Right::Diary};
    case Module::Settings:
        return {AdminSwitch::BlockSettings, Right::Settings};
    }
    // A value outside the enum gets no switch and the settings right.
    return {std::nullopt, Right::Settings};
}

bool mayOpenModule(const Session& session, std::optional<AdminSwitch> adminSwitch, Right right) {
    // A switch that is on refuses non-admins before rights are looked at; an admin still needs the
    // right itself.
    if (adminSwitch && session.adminSwitches().on(*adminSwitch) && !session.isAdmin())
        return false;
    return session.has(right);
}

bool mayOpenModule(const Session& session, Module module) {
    const ModuleGate gate = moduleGate(module);
    return mayOpenModule(session, gate.adminSwitch, gate.right);
}

bool mayUse(const Session& session, Right right) { return session.has(right); }

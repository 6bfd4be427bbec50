/*
 * Assembles the grid logic with its test doubles, and plays the message menu itself, counting
 * status updates and recording where menus pop up. Members are built in declaration order, which
 * the wiring needs: Grid before the control that reads it, the control before the doubles that
 * draw on it, and the doubles before Logic and Steps take Services. The constructor names accounts
 * 1 and 2 and shows account 1. Tests then call Show, or Store followed by RebuildRows, before
 * acting.
 */
#pragma once
// The grid logic on a test control, with account 1 on show holding N messages.

#include "maillist/GridSelection.h"
#include "maillist/GridTestControl.h"
#include "support/Doubles.h"
#include "support/SessionSteps.h"

#include <string>

namespace pelnor::test {

struct GridTestRig : MessageMenu {
    ProgramState State;
    GridState Grid;
    GridTestControl Control{Grid};
    RecordingServices Doubles{Control}; // drawing on the grid under test
    RecordingLogger& Log = Doubles.Log;
    ScriptedMessageBoxes& Boxes = Doubles.Boxes;
    RecordingSessionView& View = Doubles.View;
    RecordingDisplay& Display = Doubles.Display;
    ScriptedTransport& Socket = Doubles.Socket;
    ScriptedEventPump& Events = Doubles.Events;
    ManualClock& Clock = Doubles.Clock;
    StrictFatalReporter& Fatal = Doubles.Fatal;
    pelnor::Services& Services = Doubles.services;
    MailGrid Logic{State, Grid, Control, Services, *this};
    SessionSteps Steps{State, Services};
    std::vector<MenuPlace> Menus;
    int MenuStatusCalls = 0;

    void SetMessageMenuStatus() override { ++MenuStatusCalls; }
    void PopMessageMenu(MenuPlace place) override { Menus.push_back(place); }

    GridTestRig() {
        State.Lists.resize(3);
        State.AccountOf(1).Name = "First";
        State.AccountOf(2).Name = "Second";
        State.DisplayedAccount = 1;
    }

    // Gives tab `tab` count stored messages (Symbol 9, subject "Subject k").
    void Store(int tab, int count) {
        MailList& list = State.ListOf(tab);
        list.FirstSlot = State.Store.Grow(count);
        list.MessageCount = count;
        for (int k = 1; k <= count; ++k) {
            MessageEntry& entry = *State.EntryOf(tab, k);
            entry.Symbol = Picture::HeadersRead;
            entry.Subject = "Subject " + std::to_string(k);
            // Sizes grow by 1000 bytes per message, so sorting by size downwards reverses the
            // server's order.
            entry.Size = 1000 * k;
        }
    }
    // Shows `count` messages of account 1 in the grid.
    void Show(int count) {
        Store(1, count);
        Logic.RebuildRows();
    }
    MessageEntry& Entry(int k) { return *State.EntryOf(State.DisplayedAccount, k); }
    // Marks are read by message number up to the control's count and listed in ascending order,
    // comma-separated; the result is empty when none is marked.
    std::string Selection() {
        std::string rows;
        for (int k = 1; k <= Control.Messages(); ++k)
            if (Entry(k).SelectMark == 1)
                rows += (rows.empty() ? "" : ",") + std::to_string(k);
        return rows;
    }
};

} // namespace pelnor::test

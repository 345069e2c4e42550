// A fixture that lays its cases' rows over what another fixture sets up:
//
//   class ProcuraTest : public Povoado<AnaliseTest>
//   {
//       void Povoa() override { Cliente(3); ... }
//   };
//
// Base::SetUp() runs first (its whole chain, each level in its order), and
// Povoa() only when nothing in it failed fatally, so a case never lays rows
// over a database that was not made. A fatal failure inside Povoa() stops the
// case as one inside SetUp() would.
//
// The fixtures others derive from keep their own SetUp(); Povoado is for the
// last level, the one the cases are written against: its SetUp() is final.
#pragma once

template <class Base>
class Povoado : public Base
{
protected:
    void SetUp() final
    {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        Povoa();
    }

    // The rows (and the settings, hooks and forms) the cases of this fixture
    // start from.
    virtual void Povoa() = 0;
};

// The stock library's start-up: its stored routines and its menu actions.
#pragma once

void RegistraAcoesEstoque();

// The database schema written once as data: the tables the update creates,
// the base tables it takes as given, and the numbered column additions.
// The renderer (Dialeto.h) turns these into each engine's DDL.
#pragma once

#include <QString>
#include <vector>

namespace esquema {

// Nullability as declared; Padrao declares none (the column is nullable).
enum class Nulo : unsigned char { Padrao, Nulo, NaoNulo };

struct Coluna {
    const char *nome;
    const char *tipo;              // "numeric(6,0)", "varchar(30)", "int", "text" ...
    Nulo nulo = Nulo::Padrao;
    bool identidade = false;       // starts at 1, steps by 1
    const char *padrao = nullptr;  // SQL default: "0", "'0'", "CURRENT_TIMESTAMP"
    const char *nomePadrao = nullptr;
};

enum class TipoChave : unsigned char { Nenhuma, Primaria, Unica };

struct Indice {
    const char *nome;
    const char *colunas;           // comma separated, in order
    bool unico = false;
};

struct Estrangeira {
    const char *nome;
    const char *colunas;
    const char *tabelaRef;
    const char *colunasRef;
    const char *acoes = "";        // "ON UPDATE CASCADE ON DELETE CASCADE" or empty
};

struct Tabela {
    const char *nome;
    std::vector<Coluna> colunas;
    TipoChave tipoChave = TipoChave::Nenhuma;
    const char *nomeChave = nullptr;
    const char *colunasChave = nullptr;
    std::vector<Indice> indices;          // created after the table
    std::vector<Estrangeira> estrangeiras;
    std::vector<Indice> unicas = {};      // further unique constraints
};

// One numbered call of the column additions.
struct EntradaCampo {
    int numero;
    const char *tabela;
    const char *coluna;
    const char *tipo;         // type name, "NUMERIC"
    const char *precisao;     // "9,3" or ""
    const char *seguintes;    // follow-up statements separated by ";"
    const char *seguintesPg;  // PostgreSQL text where it differs, else nullptr
    const char *sufixo;       // column suffix (a default clause) or ""
};

// Tables of the general step (its creation list, less FLAGS_IN and LOGCAD,
// which are the frame's own) and of the later steps.
const std::vector<Tabela> &tabelasGerais();
const std::vector<Tabela> &tabelasNovas();
// Tables every step presupposes: created only for a new database.
const std::vector<Tabela> &tabelasBase();
// Looks a table up in the three lists above (case-insensitive).
const Tabela *tabelaPorNome(const QString &nome);

// The 749 column additions in the order of their numbers.
const std::vector<EntradaCampo> &entradasCampos();

}  // namespace esquema

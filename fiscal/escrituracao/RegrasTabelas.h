// The two entry-CFOP rule tables: one rule per item type (default tax code,
// ordinary and tax-substitution entry CFOP) and the CFOP pairs (a
// supplier's exit CFOP to the own entry CFOP). The rows are kept in
// fc_regraw1 / fc_regraw2 in the program's substituted form and read only
// through these classes; the rules editor and the gatherers of the fiscal
// books both use them.
#pragma once

#include <QString>
#include <QVector>

struct tRegistroTipo
{
    QString Tipo;           // two characters: 00-19 or 90-99
    int Tributo = 0;        // 1 Tributado, 2 Isento, 3 Outros
    int CfopTributado = 0;  // ordinary entry CFOP: three-digit core, 0 = none
    int CfopOutros = 0;     // entry CFOP of tax-substitution items (supplier's CFOP x4xx)
};

struct tRegistroCfop
{
    int CfopOrigem = 0;
    int CfopDestino = 0;
};

class tFisco_RegraUtils
{
public:
    static QString ArquivoTipos() { return QStringLiteral("Regra_w1.ini"); }
    static QString ArquivoCfop() { return QStringLiteral("Regra_w2.ini"); }
    static QString ArquivoPacote() { return QStringLiteral("Regras_w.zip"); }
    // Downloads the package and reloads both tables (each in its own transaction).
    static void ObterOnLine();
    // The stored form of a plain rule line and back.
    static QString Guarda(const QString &plano);
    static QString Le(const QString &guardado);
};

class tFisco_RegraTipo : public tFisco_RegraUtils
{
public:
    void Carregar();
    int Adicionar(const tRegistroTipo &r);
    void Apagar(int indice);
    int Quantidade() const { return int(lista_.size()); }
    tRegistroTipo Item(int indice) const { return lista_.at(indice); }
    void Limpar() { lista_.clear(); }
    tRegistroTipo Localizar(const QString &tipo) const;
    // Writes the rule file into `pasta` (the program folder when empty).
    void Gravar(const QString &pasta = QString()) const;
    static QString NomeArquivo() { return ArquivoTipos(); }
    static QString TextoPlano(const tRegistroTipo &r);
    static bool TipoValido(const QString &tipo);

private:
    QVector<tRegistroTipo> lista_;
};

class tFisco_RegraCfop : public tFisco_RegraUtils
{
public:
    void Carregar();
    int Adicionar(const tRegistroCfop &r);
    void Apagar(int indice);
    int Quantidade() const { return int(lista_.size()); }
    tRegistroCfop Item(int indice) const { return lista_.at(indice); }
    void Limpar() { lista_.clear(); }
    // The pair whose origin is the CFOP or its last three digits.
    tRegistroCfop Localizar(int cfop) const;
    void Gravar(const QString &pasta = QString()) const;
    static QString NomeArquivo() { return ArquivoCfop(); }
    static QString TextoPlano(const tRegistroCfop &r);

private:
    QVector<tRegistroCfop> lista_;
};

// Replaces the rows of both tables by these lists, in one transaction: the
// next receipt or document reads them (CarregaRegrasFiscais).
void GravaRegrasFiscais(const tFisco_RegraTipo &tipos, const tFisco_RegraCfop &cfops);

// Reloads ibpt_ncm from "util/IBPTax.csv" of the support server.
void AtualizaTabelaIBPT();
// The same from a file already in hand (one transaction).
void CarregaTabelaIBPT(const QString &arquivo);
// The schema update's on-line step: rules, then the IBPT table.
void AtualizaTabelasOnLine();

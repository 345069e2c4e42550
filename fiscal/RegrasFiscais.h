// Entry CFOP rules of the goods receipt and the entry books: one rule per
// item type and a table of CFOP pairs (supplier's exit CFOP to own entry
// CFOP), kept in fc_regraw1 / fc_regraw2 in the program's substituted form
// and distributed through the support server ("util/Regras_w.zip"); and the
// reload of the approximate tax rates per NCM (ibpt_ncm).
#pragma once

#include "frame/forms/FormPadrao.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct tRegistroTipo
{
    QString Tipo;           // two characters: 00-19 or 90-99
    int Tributo = 0;        // 1 Tributado, 2 Isento, 3 Outros
    int CfopTributado = 0;  // three-digit core, 0 = none
    int CfopOutros = 0;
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

// Reloads ibpt_ncm from "util/IBPTax.csv" of the support server.
void AtualizaTabelaIBPT();
// The same from a file already in hand (one transaction).
void CarregaTabelaIBPT(const QString &arquivo);
// The schema update's on-line step: rules, then the IBPT table.
void AtualizaTabelasOnLine();

class QComboBox;
class QLineEdit;
class tGrade;

// "Definição de Regras Fiscais": edits both rule lists and publishes them.
class TFormFisco_Regra1 : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFisco_Regra1(QWidget *parent = nullptr);
    void btnObterClick();
    void btnInserirTipoClick();
    void btnInserirCfopClick();
    void btnApagarTipoClick();
    void btnApagarCfopClick();
    void btnSalvarClick();
    tFisco_RegraTipo &Tipos() { return tipos_; }
    tFisco_RegraCfop &Cfops() { return cfops_; }
    void Refaz();

    QLineEdit *edtTipo, *edtCfopTrib, *edtCfopOutros, *edtCfop1, *edtCfop2;
    QComboBox *boxTributo;
    tGrade *gridTipos, *gridCfop;

private:
    tFisco_RegraTipo tipos_;
    tFisco_RegraCfop cfops_;
};

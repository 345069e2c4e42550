// Note operation types (fc_nfop / fc_nfopi): the CFOP pair of each kind of
// note operation and its rules per CST or CSOSN, the process-wide cache the
// register and its item form read, and the exchange file ("A|" and "B|"
// lines) between installations.
#pragma once

#include <QList>
#include <QString>

struct tNfe_OpTributos
{
    QString cst;    // CST situations (last two digits), "," separated
    QString csosn;  // CSOSNs, "," separated
    int cfop1 = 0;  // within the state
    int cfop2 = 0;  // to another state
};

struct tNfe_Operacoes
{
    int codigo = 0;
    QString descricao;
    int cfop1 = 0;
    int cfop2 = 0;
    QList<tNfe_OpTributos> tributos;
};

// The cache: filled on first use while NfeCadOp is "TRUE".
QList<tNfe_Operacoes> &OperacoesNFe();
void CarregaOperacoesNFe();
void LimpaOperacoesNFe();
// The cached type of a code, nullptr when none.
const tNfe_Operacoes *OperacaoNFe(int codigo);

// Replaces one type whole (code 0 takes the next "FC_NFOP"); runs inside the
// caller's transaction. Returns the code.
int GravaOperacaoNFe(int codigo, const QString &descricao, int cfop1, int cfop2, const QList<tNfe_OpTributos> &regras);
// Writes every type into the exchange file.
void ExportaOperacoesNFe(const QString &arquivo);
// Replaces the table by the types of the file, renumbered 1, 2, 3 ... in
// file order; one transaction.
void ImportaOperacoesNFe(const QString &arquivo);


// The EFD-Contribuições parts around the documents: block A (empty), block F
// (other operations F100 and the cumulative regime's sales-return deductions
// F700), block M (credits, contributions and excluded revenue of PIS and
// COFINS) and the prior credits of block 1 (1100 PIS, 1500 COFINS), plus the
// apuration file of a run in apuration mode. They plug into the SPED run
// through GanchosSped(), installed by InstalaSpedContribuicoes().
//
// Block M is computed from the documents every establishment gathered: the
// entry items that give no credit are turned to CST "70" in those lists
// before block C is written.
#pragma once

#include "fiscal/sped/ApuracaoPisCofins.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class tSpedGeracao;

struct tF100
{
    QString IND_OPER, COD_PART;
    int COD_ITEM = 0;
    QDate DT_OPER;
    Currency VL_OPER;
    QString CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString NAT_BC_CRED, IND_ORIG_CRED, COD_CTA, COD_CCUS, DESC_DOC_OPER;
};

struct tF700
{
    int IND_ORI_DED = 99, IND_NAT_DED = 0;
    Currency VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
    QString CNPJ, INF_COMP;
};

struct t1100
{
    QString PER_APU_CRED, ORIG_CRED, CNPJ_SUC, COD_CRED;
    Currency VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT, VL_CRED_DCOMP_PA_ANT,
        SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS, VL_CRED_OUT, SLD_CRED_FIM;
    QChar tipo;   // 'P' PIS, 'C' COFINS
};

struct tM105
{
    QString NAT_BC_CRED, CST;
    Currency VL_BC_PIS_TOT, VL_BC_PIS_CUM, VL_BC_PIS_NC, VL_BC_PIS, QUANT_BC_PIS_TOT, QUANT_BC_PIS;
    QString DESC_CRED;
};

struct tM100
{
    QString COD_CRED, IND_CRED_ORI = QStringLiteral("0");
    Currency VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIF, VL_CRED_DISP;
    QString IND_DESC_CRED = QStringLiteral("0");
    Currency VL_CRED_DESC, SLD_CRED;
    QVector<tM105> m105;
    QChar tipo;
};

struct tM210
{
    QString COD_CONT;
    Currency VL_REC_BRT, VL_BC_CONT, ALIQ, QUANT_BC, ALIQ_QUANT, VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CONT_DIFER,
        VL_CONT_DIFER_ANT, VL_CONT_PER;
};

struct tM200
{
    Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC, VL_CONT_NC_REC,
        VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;
    QVector<tM210> m210;
    QChar tipo;
};

struct tM410
{
    QString NAT_REC;
    Currency VL_REC;
    QString COD_CTA, DESC_COMPL;
};

struct tM400
{
    QString CST;
    Currency VL_TOT_REC;
    QString COD_CTA, DESC_COMPL;
    QVector<tM410> m410;
};

// The apuration of one run: the lists of block M, the prior credits and the
// apuration lines of the report.
class tBlocoM
{
public:
    // 1 non-cumulative, 2 cumulative (the run's COD_INC_TRIB).
    int codIncTrib = 1;

    QVector<tM100> listaM100;
    QVector<tM200> listaM200;
    QVector<tM400> listaM400;
    QVector<t1100> lista1100;
    QVector<tEscrit_ApuracaoPisCof> listaApuracao;

    // One item as a credit of `tipo` ('P' or 'C'); false when it is none (a
    // CST outside 50..66 or a CFOP outside the credit groups).
    bool IncCreditoM100(QChar tipo, int cfop, const QString &cst, const QString &natureza, Currency base, Currency aliquota);
    bool IncCreditoM100(QChar tipo, const QString &cfop, const QString &cst, const QString &natureza, Currency base, Currency aliquota);
    // One item into the contribution of its kind.
    void pM200(const QString &cst, QChar tipo, Currency base, Currency valorItem, Currency aliquota);
    // One item of revenue not subject to the contributions.
    void pM400(const QString &cst, const QString &natureza, int conta, Currency valor);
    void pRelPisCof(int cfop, const QString &cst, Currency aliqCofins, Currency aliqPis, Currency base, Currency valorOperacao,
                    Currency valorContabil)
    {
        ::pRelPisCof(listaApuracao, cfop, cst, aliqCofins, aliqPis, base, valorOperacao, valorContabil);
    }

    // After every item: the credits taken against the contributions (the
    // excess reduced), then the prior credits used, and the totals.
    void Fecha();
    // The PIS and COFINS deductions of the F700 lines into the cumulative
    // contributions, and the amounts due recomputed (none below 0).
    void AplicaDeducoes(Currency pis, Currency cofins);

    // The totals the apuration file carries (deductions given apart).
    tTotaisApuracaoPisCof Totais(Currency deducPis, Currency deducCofins) const;

    // The NAT_BC_CRED of a credit CFOP, empty for any other.
    static const QString &NaturezaDoCfop(int cfop);
    // Whether an entry item of `cfop` and `cst` gives a credit.
    static bool DaCredito(int cfop, const QString &cst);
    // The basic rates of the contribution codes.
    static Currency AliquotaBasica(QChar tipo, bool cumulativo);

private:
    tM200 &m200(QChar tipo);
    static void totalizaM200(tM200 &m);
};

// Loads the prior credits declared for the month before `inicio` by the
// branches: one PIS and one COFINS line per credit code, the amounts of the
// branches that declared the code summed.
QVector<t1100> CarregaCreditosAnteriores(const QDate &inicio, const QList<int> &filiais);

// The record lines of the blocks, in file order, for the layout version
// `codVer` ("002", "003", "005").
QStringList LinhasBlocoM(const tBlocoM &m, const QString &codVer);
QStringList Linhas1100(const QVector<t1100> &lista);
QString LinhaF100(const tF100 &f);
QString LinhaF700(const tF700 &f);

// The F100 and F700 lists an establishment gathered.
QVector<tF100> &ListaF100(tSpedGeracao &g, int estab);
QVector<tF700> &ListaF700(tSpedGeracao &g, int estab);
tBlocoM &BlocoM(tSpedGeracao &g);

// Installs the parts into GanchosSped().
void InstalaSpedContribuicoes();

// The PIS/COFINS apuration of a period: an EFD-Contribuições run of the
// current branch in apuration mode, its text into ArquivoSpedApuracao() and
// its figures into ArquivoApuracaoPisCof() (an older one removed first).
// False when the run stopped before writing them.
bool ExecutaApuracaoPisCofins(const QDate &inicio, const QDate &fim, const std::function<void(const QString &, bool)> &aoStatus = {});

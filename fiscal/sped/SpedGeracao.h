// One run of the SPED Fiscal (EFD ICMS/IPI) or EFD-Contribuições file for a
// period, apart from its form: the checks and preparations, the gathering of
// every establishment's documents into record lists, then the writing of the
// blocks in file order through the line writer of tSpedArquivo.
//
// The gathering reads each source document through the fiscal gatherers
// (CarregaCompra, CarregaNfe, CarregaNfce) and keeps what the records need;
// block 0 lists only the participants and items the gathered records use,
// so every gathering runs before the first line is written.
//
// The EFD-Contribuições blocks A, F and M, the F100/F700 lists, the prior
// credits of block 1 and the apuration exchange file are built elsewhere and
// plugged in through GanchosSped(); without them blocks A, F and M are
// written empty. Every block of the layout is in the file: one without data
// is its x001 line with IND_MOV 1 and its x990 line.
#pragma once

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/sped/Sped.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <any>
#include <functional>
#include <optional>

// --- block 0 -----------------------------------------------------------------------

struct t0150
{
    QString COD_PART, NOME, CPF_CNPJ, IE, END, NUM, COMPL, BAIRRO;
    int COD_PAIS = 1058;
    int COD_MUN = 0;
};

struct t0200
{
    int COD_ITEM = 0;
    QString DESCR_ITEM, UNID_INV, TIPO_ITEM, COD_NCM, COD_GEN, CEST;
    Currency ALIQ_ICMS;
};

struct t0500
{
    int COD_CTA = 0;
    QString NOME_CTA, IND_CTA, COD_NAT_CC, COD_CTA_REF, CNPJ_EST;
    QDate DT_ALT;
    int NIVEL = 0;
};

// --- block C -----------------------------------------------------------------------

struct tC170
{
    int NUM_ITEM = 0;
    int COD_ITEM = 0;
    Currency QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS;
    int CFOP = 0;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_IPI;
    QString CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
    tEscrit_Itens item;   // the whole ledger item, for the PIS/COFINS apuration
};

struct tC175
{
    int CFOP = 0;
    Currency VL_OPR, VL_DESC;
    QString CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, INFO_COMPL;
    QString naturezaPis;
    QList<int> semNatureza;   // the products of the line without a nature of revenue
};

struct tC190
{
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
};

struct tC100
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER;
    qlonglong NUM_DOC = 0;
    QString CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC;
    QString IND_PGTO;
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    QString IND_FRT;
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;
    QVector<tC170> c170;
    QVector<tC175> c175;
    QVector<tC190> c190;
};

struct tC370
{
    int NUM_ITEM = 0;
    int COD_ITEM = 0;
    Currency QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    tEscrit_Itens item;
};

// The analytical ICMS line of a consolidation (C390) and of a transport
// document (D190): one layout, written alike.
struct tAnaliticoIcms
{
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};
using tC390 = tAnaliticoIcms;
using tD190 = tAnaliticoIcms;

struct tC350
{
    QString SER, SUB_SER;
    qlonglong NUM_DOC = 0;
    QDate DT_DOC;
    QString CNPJ_CPF;
    Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    QVector<tC370> c370;
    QVector<tC390> c390;
};

// One PIS (C381) or COFINS (C385) line of the consolidation.
struct tC381
{
    QString CST;
    int COD_ITEM = 0;
    Currency VL_ITEM, VL_BC, ALIQ, QUANT_BC, ALIQ_QUANT, VL;
    QString COD_CTA;
};

struct tC380
{
    QString COD_MOD = QStringLiteral("02");
    QDate DT_DOC_INI, DT_DOC_FIN;
    qlonglong NUM_DOC_INI = 999999, NUM_DOC_FIN = 0;
    Currency VL_DOC, VL_DOC_CANC;
    QVector<tC381> c381, c385;
};

struct tC420
{
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    int NR_TOT = -1;
    QString DESCR_NR_TOT;
    Currency usado;   // taken by coupon items
};

struct tC470
{
    int COD_ITEM = 0;
    Currency QTD, QTD_CANC;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_PIS, VL_COFINS;
    // for the PIS/COFINS apuration
    QString cstPisCofins, naturezaPis;
    Currency ALIQ_PIS, VL_BC_PIS, ALIQ_COFINS, VL_BC_COFINS;
};

struct tC460
{
    QString COD_MOD = QStringLiteral("2D"), COD_SIT = QStringLiteral("00");
    qlonglong NUM_DOC = 0;
    QDateTime DT_DOC;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    QString CPF_CNPJ, NOM_ADQ;
    QVector<tC470> c470;
};

struct tC490
{
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};

// Written once as C481 (PIS) and once as C485 (COFINS).
struct tC481
{
    QString CST;
    Currency VL_ITEM, VL_BC, ALIQ_PIS, QUANT_BC, ALIQ_QUANT, VL_PIS;
    int COD_ITEM = 0;
    QString COD_CTA;
    Currency ALIQ_COFINS, VL_COFINS;
};

struct tC405
{
    QDate DT_DOC;
    int CRO = 0, CRZ = 0;
    qlonglong NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    QVector<tC420> c420;
    QVector<tC460> c460;
    QVector<tC490> c490;
    QVector<tC481> c481;
};

struct tC400
{
    QString COD_MOD = QStringLiteral("2D"), ECF_MOD, ECF_FAB;
    int ECF_CX = 0;
    QVector<tC405> c405;
};

// One PIS (C501) or COFINS (C505) line of a bill.
struct tC501
{
    QString CST;
    Currency VL_ITEM;
    QString NAT_BC_CRED;
    Currency VL_BC, ALIQ, VL;
    QString COD_CTA;
};

struct tC590
{
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
};

struct tC500
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB, COD_CONS;
    qlonglong NUM_DOC = 0;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    int TP_LIGACAO = 3;
    QString COD_GRUPO_TENSAO;
    QVector<tC501> c501, c505;
    QVector<tC590> c590;
    int CFOP = 0;
};

// --- block D -----------------------------------------------------------------------

// One PIS (D101) or COFINS (D105) line of a transport document.
struct tD101
{
    QString IND_NAT_FRT;
    Currency VL_ITEM;
    QString CST, NAT_BC_CRED;
    Currency VL_BC, ALIQ, VL;
    QString COD_CTA;
};

struct tD100
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB;
    qlonglong NUM_DOC = 0;
    QString CHV_CTE;
    QDate DT_DOC, DT_A_P;
    int TP_CTE = 1;
    QString CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    QString IND_FRT;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA;
    int COD_MUN_ORIG = 0, COD_MUN_DEST = 0;
    QVector<tD101> d101, d105;
    QVector<tD190> d190;
    int CFOP = 0;
};

struct tD590
{
    QString CST_ICMS;
    int CFOP = 0;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};

struct tD500
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB;
    qlonglong NUM_DOC = 0;
    QDate DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
    int TP_ASSINANTE = 1;
    QVector<tD590> d590;
};

// --- establishment -----------------------------------------------------------------

struct t0140
{
    int COD_EST = 0;
    QString NOME, CNPJ, UF, IE, IM, SUFRAMA;
    int COD_MUN = 0;
    QSet<int> participantes, itens;   // registered once each
    QVector<t0150> l0150;
    QStringList l0190;
    QVector<t0200> l0200;
    QVector<t0500> l0500;
    QVector<tC100> lC100;
    QVector<tC350> lC350;
    std::optional<tC380> c380;        // at most one
    QVector<tC400> lC400;
    QVector<tC500> lC500;
    QVector<tD100> lD100;
    QVector<tD500> lD500;
    // The F100 and F700 lists of the EFD-Contribuições blocks, kept by their
    // gatherers (GanchosSped) in whatever form they need.
    std::any lF100, lF700;

    bool TemDadosBlocoC() const { return !lC100.isEmpty() || !lC350.isEmpty() || !lC400.isEmpty() || !lC500.isEmpty(); }
    bool TemDadosBlocoD() const { return !lD100.isEmpty() || !lD500.isEmpty(); }
    const t0200 *Item(int codigo) const;
};

struct tH005
{
    QDate DT_INV;
    Currency VL_INV;
    QString MOT_INV;
};

// --- the run -------------------------------------------------------------------------

struct tSpedParametros
{
    bool contribuicoes = false;   // EFD-Contribuições instead of SPED Fiscal
    QDate inicio, fim;
    QString perfil = QStringLiteral("A");
    // The chosen inventory option's text ("01 - No final no período."...);
    // empty (or the first item) for none. Only SPED Fiscal reads it.
    QString inventario;
    int finalidade = 0;            // 0 original, 1 substitute
    QString caminho;
    // The branch whose totals (block E, card sales, prior credits) are read:
    // the session's branch; -1 for the model file, which reads none.
    int filial = 0;
    bool apuracao = false;         // PIS/COFINS apuration run
    QString arquivoApuracao;
};

// The ICMS apuration of a period from its totals.
struct tApuracaoIcms
{
    Currency saldo, deducoes, aRecolher, credorTransportar;
};
// A balance of debits − credits − prior credit of 0 or more takes the FECP
// (`fecp`, 0 when negative) as deduction and pays the rest, carrying what the
// deduction leaves over; a negative balance is carried whole.
tApuracaoIcms ApuraIcms(Currency debitos, Currency creditos, Currency creditoAnterior, Currency fecp);

class tSpedGeracao;

// The parts of the EFD-Contribuições file built apart; each is called with
// the run at its place in the gathering or writing order.
struct tSpedGanchos
{
    std::function<void(tSpedGeracao &)> pF110_fEscrit;   // per establishment, its F100 list
    std::function<void(tSpedGeracao &)> pF700_fEscrit;   // per cumulative entry note, escritRegistro filled
    std::function<void(tSpedGeracao &)> pM100;           // after every gathering, before any line
    std::function<void(tSpedGeracao &)> p1100;           // the prior credits of block 1
    std::function<void(tSpedGeracao &)> sA001;
    std::function<void(tSpedGeracao &)> sF000;
    std::function<void(tSpedGeracao &)> sM100;
    std::function<bool(tSpedGeracao &)> tem1100;          // IND_MOV of 1001: any 1100 line
    std::function<void(tSpedGeracao &)> s1100;           // the 1100 and 1500 lines
    std::function<void(tSpedGeracao &)> sRelPisCof;      // the apuration file, in apuration mode
};
tSpedGanchos &GanchosSped();

class tSpedGeracao
{
public:
    explicit tSpedGeracao(const tSpedParametros &parametros);
    ~tSpedGeracao();
    tSpedGeracao(const tSpedGeracao &) = delete;
    tSpedGeracao &operator=(const tSpedGeracao &) = delete;

    // The status window and the form's label (text, whether the window shows it).
    std::function<void(const QString &, bool)> aoStatus;

    // The whole run. A check or a writer that fails stops it with its message
    // (the file chosen stays as it was). Returns false when NFC-e totals did
    // not add up: the file is then removed and the errors are in
    // "errosSPED.txt" of the data folder.
    bool Processar();

    // --- the steps, public for the tests and the apuration ---------------------
    void Verifica();          // checks and preparations
    void Coleta();            // gathering phase
    void Escreve();           // writing phase

    void p0110();
    void p0140();
    void IncPessoa(int codigo);
    void IncItem(int codigo);
    void p0500();
    void pC100();
    void IncDocumentoC100();
    void pC350();
    void pC380();
    void pC400();
    void pC500();
    void pD100();
    void pD500();
    void pH001();

    void s0000();
    void s0001();
    void s0140();
    void s0990();
    void sB001();
    void sC000();
    void sC100();
    void sC350();
    void sC400();
    void sC500();
    void sC990();
    void sD000();
    void pE001();
    void pE110();
    void pE990();
    void pG001();
    void sH001();
    void pK001();
    void sK001();
    // An empty block: "x001|1|" and "x990|2|".
    void BlocoVazio(QChar bloco);
    void p1600();
    void s1001();

    // The writer and the run's state.
    tSpedArquivo &arquivo() { return arquivo_; }
    void w(const QString &linha, int posicao = -1) { arquivo_.w(linha, posicao); }
    // The line of an analytical ICMS record (`registro` "C390" or "D190").
    void wAnaliticoIcms(const char *registro, const tAnaliticoIcms &a);
    const tSpedParametros &parametros() const { return p_; }
    bool modoContribuicoes() const { return p_.contribuicoes; }
    const QDate &dtInicial() const { return p_.inicio; }
    const QDate &dtFinal() const { return p_.fim; }
    const QString &codVer() const { return codVer_; }
    int codIncTrib() const { return codIncTrib_; }
    bool geraBlocoK() const { return geraBlocoK_; }
    QVector<t0140> &listaEstabelecimentos() { return estab_; }
    t0140 &estabAtual() { return estab_[atual_]; }
    int indiceEstabAtual() const { return atual_; }
    void SelecionaEstab(int indice) { atual_ = indice; }
    const tH005 &inventarioH005() const { return h005_; }
    int qtdAdmCartao() const { return int(cartoes_.size()); }
    // Free room for the parts built apart (blocks M, 1100, apuration).
    QHash<QString, std::any> &extras() { return extras_; }

    // The list of issuer CNPJs whose documents are COD_SIT "08" (setting).
    static QStringList CnpjsRegimeEspecial();
    // The taxpayer's CNPJ as stored: the branch's, else the firm's.
    static QString CnpjContribuinte();
    // The pattern of the establishments' CNPJ in the branch register: the
    // taxpayer's own, or in EFD-Contribuições its root.
    QString PadraoEstabelecimentos() const;
    // The error file of the run.
    static QString ArquivoErros();

private:
    void status(const QString &texto, bool janela = true) const
    {
        if (aoStatus) aoStatus(texto, janela);
    }
    void progresso(const QString &texto, int linha, int total) const;
    void sC100Documento(const tC100 &c);
    void gravaErros();

    tSpedParametros p_;
    tSpedArquivo arquivo_;
    QString codVer_;
    int codIncTrib_ = 1;
    bool geraBlocoK_ = false;
    QVector<t0140> estab_;
    int atual_ = 0;
    tH005 h005_;
    bool comInventario_ = false;
    struct Cartao
    {
        QString cpfcnpj, op;
        Currency valor;
        int resp = 0;  // the administrator's person code
    };
    QVector<Cartao> cartoes_;
    QStringList regimeEspecial_;
    QHash<QString, std::any> extras_;
};

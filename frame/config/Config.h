// Settings: config.ini in the program folder (sections CONFIG and OUTROS,
// keys and values kept through Embaralha), the tConfig cache read once at
// start-up, and plain ini files (LeGravaIni).
#pragma once

#include "frame/config/Embaralha.h"
#include "frame/core/Currency.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <optional>

// Full path of config.ini: Pastas().programa (or the executable's folder).
// Tests point Pastas().programa at a temporary folder.
QString ArquivoConfig();

// The value of `chave` in section CONFIG, read afresh from the file; the key
// is matched trimmed and without regard to case. The value comes back as
// stored (not trimmed); while the key is absent, its registered default
// (frame/config/RegistroConfig.h), empty for a key not registered. A key
// registered as a secret is read from the secrets store instead.
QString LeConfig(const QString &chave);
// An integer setting; 0 when empty or not a number.
int LeConfigInteiro(const QString &chave);
// A decimal setting (a rate, an amount) read afresh: "2,5" and "2.5" are two
// and a half; 0 when empty or not a number.
Currency LeConfigDecimal(const QString &chave);
// The same for any section (OUTROS holds PathOnLine).
QString LeConfigSecao(const QString &secao, const QString &chave);
// Only what the file holds: no default, no secrets store; nullopt when the
// key is absent.
std::optional<QString> LeConfigNoArquivo(const QString &secao, const QString &chave);

// Writes one setting in its stored form (the settings screens and tests);
// keeps the tConfig cache in step. A key registered as a secret goes to the
// secrets store (and out of config.ini). False when the file cannot be
// written or the key or value holds a line break (which an ini line cannot
// carry).
bool GravaConfig(const QString &chave, const QString &valor);
bool GravaConfigSecao(const QString &secao, const QString &chave, const QString &valor);
// Several settings in one write of config.ini (a temporary file, then
// renamed over it), each in its registered section; an empty value takes the
// key out (back to its default); secrets go to the secrets store. False with
// the reason in `erro` when nothing could be written.
bool GravaConfiguracoes(const QList<QPair<QString, QString>> &valores, QString *erro = nullptr);
// Takes one setting of section CONFIG out of the file (and the cache); true
// when it is gone (also when it was never there).
bool RemoveConfig(const QString &chave);

// How a person runs the program with `opcoes` from a terminal, for the
// messages that tell them to ("scripts/run --database-password (na pasta do
// código-fonte do Orvan)"): the program itself is not on the PATH.
QString ComandoDoPrograma(const QString &opcoes);

// What the start-up finds wrong in config.ini. `danificado`: the file is
// there but cannot be read as settings (unreadable, binary, no section, its
// last line cut);
// `avisos`: one Portuguese line per entry that is skipped ("Configuração …
// ignorada: …"), e.g. a key written in plain text; `chavesIgnoradas`: the
// plain names of those keys, upper-cased.
struct ProblemasConfig
{
    bool danificado = false;
    QString motivo;
    QStringList avisos;
    QStringList chavesIgnoradas;
};
ProblemasConfig VerificaConfig();

// Reads or writes one key of a plain ini file (nothing scrambled). Section and
// key are trimmed and upper-cased. With `novoValor` given (not null) it is
// written; otherwise the key is read into `valor`, which keeps what it held
// when the file or the key is missing. A relative `arquivo` is taken from the
// program folder. Returns false only when a write fails or the key or value
// holds a line break.
bool LeGravaIni(const QString &arquivo, const QString &secao, const QString &chave,
                QString &valor, const QString &novoValor = QString());

// A key of section CONFIG of the support settings file "Registro.ini" in the
// temporary folder (kept scrambled like config.ini); empty when absent. With
// `gravar` the value is also written into the database flag of the same name
// through the writer the database side installs.
QString LeRegistroIni(const QString &chave, bool gravar = false);
void SetGravadorFlagRegistro(std::function<void(const QString &nome, const QString &valor)> gravador);

// Order of the date parts in SQL date literals (setting DATAORDEM: "MDY" for
// month/day/year; anything else year-month-day).
enum class OrdemData { AnoMesDia, MesDiaAno };

// The settings cache of section CONFIG. Filled on first use (or by Carrega at
// start-up); GravaConfig keeps it current. An absent key reads as its
// registered default, a secret from the secrets store. A switch is on only
// when the value is exactly "TRUE".
class tConfig
{
public:
    static void Carrega();
    static void Limpa();      // forgets the cache (tests)
    static QString Valor(const QString &chave);
    static bool Liga(const QString &chave);
    static int Inteiro(const QString &chave);
    // Brazilian decimal text ("2,5" or "2.5"); 0 when empty or invalid.
    static Currency Moeda(const QString &chave);

    // Debug aid and SQL layer
    static bool DEBUG() { return Liga(QStringLiteral("DEBUG")); }
    static OrdemData OrdemDataSql();
    static bool CompraCustoPorFilial() { return Liga(QStringLiteral("CompraCustoPorFilial")); }

    // Stock
    static bool EST_QUANTLOC() { return Liga(QStringLiteral("EST_QUANTLOC")); }
    static bool EST_ESTOQUEDEPOSITO() { return Liga(QStringLiteral("EST_ESTOQUEDEPOSITO")); }
    // Never on together with Est_GradeCor: the size/colour grid wins.
    static bool EST_LOTE() { return Liga(QStringLiteral("EST_LOTE")) && !Est_GradeCor(); }
    static bool Est_GradeCor() { return Liga(QStringLiteral("Est_GradeCor")); }
    static bool Est_LoteNegativo() { return Liga(QStringLiteral("Est_LoteNegativo")); }
    static bool Est_LoteVencidoBloquear() { return Liga(QStringLiteral("Est_LoteVencidoBloquear")); }
    static bool EstEmbalagemPorItem() { return Liga(QStringLiteral("EstEmbalagemPorItem")); }
    static bool Est_Artigo() { return Liga(QStringLiteral("Est_Artigo")); }
    static bool Est_Indexador() { return Liga(QStringLiteral("Est_Indexador")); }
    static bool EstIndexadorAtivo() { return Est_Indexador(); }
    static bool Est_InfoFabricItem() { return Liga(QStringLiteral("Est_InfoFabricItem")); }
    static bool Est_InfoFornecItem() { return Liga(QStringLiteral("Est_InfoFornecItem")); }
    static bool Est_InfoLoc() { return Liga(QStringLiteral("Est_InfoLoc")); }
    static bool Est_ComissaoItem() { return Liga(QStringLiteral("Est_ComissaoItem")); }
    static bool EstCodAux() { return Liga(QStringLiteral("EstCodAux")); }
    static bool NaoCalcQuantTipo01() { return Liga(QStringLiteral("NaoCalcQuantTipo01")); }
    static bool SELINK() { return Liga(QStringLiteral("SELINK")); }

    // Wholesale, sales documents and point of sale
    static bool MODATACADO() { return Liga(QStringLiteral("MODATACADO")); }
    static bool AtTabPreco() { return Liga(QStringLiteral("AtTabPreco")); }
    static bool AtImpedirVndEstNeg() { return Liga(QStringLiteral("AtImpedirVndEstNeg")); }
    static bool AtPedInfoRep() { return Liga(QStringLiteral("AtPedInfoRep")); }
    static bool At_permiteItemCustoMaiorVenda() { return Liga(QStringLiteral("At_permiteItemCustoMaiorVenda")); }
    // Order returns go to the deposit: deposit stock without locations.
    static bool AtPedDep() { return EST_ESTOQUEDEPOSITO() && !EST_QUANTLOC(); }
    static bool At_AlterVendPed() { return Liga(QStringLiteral("At_AlterVendPed")); }
    static bool At_AlterVendPedFechadoSUP() { return Liga(QStringLiteral("At_AlterVendPedFechadoSUP")); }
    static bool AtivaAFV() { return Liga(QStringLiteral("AtivaAFV")); }
    static bool AtacadoComAFV() { return MODATACADO() && AtivaAFV(); }
    static bool SyncAFVLocal() { return Liga(QStringLiteral("SyncAFVLocal")); }
    static bool Ecf_PlanoVeAtivo() { return Liga(QStringLiteral("Ecf_PlanoVeAtivo")); }
    static bool PlanoVendaAtivo() { return Ecf_PlanoVeAtivo() || AtTabPreco(); }
    static bool ecf_Vendor() { return Liga(QStringLiteral("ecf_Vendor")); }
    static bool UsaVendedor() { return MODATACADO() || ecf_Vendor(); }
    static bool EcfEmitirCarne() { return Liga(QStringLiteral("EcfEmitirCarne")); }
    static bool EcfEmitirDuplicata() { return Liga(QStringLiteral("EcfEmitirDuplicata")); }
    static bool Ecf_InformarNumInterno() { return Liga(QStringLiteral("Ecf_InformarNumInterno")); }
    static bool Ecf_BloqueioCliBloq() { return Liga(QStringLiteral("Ecf_BloqueioCliBloq")); }
    static bool Ecf_BloqueioCliVencido() { return Liga(QStringLiteral("Ecf_BloqueioCliVencido")); }
    static int EcfTefOperadora();            // 1 to 4, else 0
    static int PdvNDias() { return Inteiro(QStringLiteral("PdvNDias")); }
    static int PdvNMaxParcela();             // at least 1
    static bool Dav_Entrega() { return Liga(QStringLiteral("Dav_Entrega")); }
    static bool Dav_EmbalagemProdAcab() { return Liga(QStringLiteral("Dav_EmbalagemProdAcab")); }
    static bool Dav_IndicadorDescAcresItem() { return Liga(QStringLiteral("Dav_IndicadorDescAcresItem")); }
    static bool DavAtuEstDeposito() { return Liga(QStringLiteral("DavAtuEstDeposito")); }
    static bool Dev_ItensRecolherNaoMovEst() { return Liga(QStringLiteral("Dev_ItensRecolherNaoMovEst")); }
    // Returns without a sale receipt; the setter changes only the value in memory.
    static bool dev_SemCupom();
    static void SetDev_SemCupom(bool valor);
    static bool NaoGeraNFeBonificacao() { return Liga(QStringLiteral("NaoGeraNFeBonificacao")); }
    static bool AtivaPesqRapidaConsModular() { return Liga(QStringLiteral("AtivaPesqRapidaConsModular")); }
    static bool BarRestLancamentoSimplificado() { return Liga(QStringLiteral("BarRestLancamentoSimplificado")); }
    static QString NomeComanda() { return Valor(QStringLiteral("NomeComanda")).trimmed(); }
    static QString SegtoPadrao();            // "0" when empty

    // Services (vehicles or animals)
    static bool Servico() { return Liga(QStringLiteral("Servico")); }
    static int ServCtrl();                   // 0 off, 1 vehicles, 2 animals
    static QString RotuloServCtrl();         // "Automóvel", "Animal", "Automóvel/Animal"
    static QString RotuloServCtrlPlural();   // "Automóveis", "Animais", "Automóvel/Animais"
    static bool OsVincularModeloCadastro() { return Liga(QStringLiteral("OsVincularModeloCadastro")); }
    static QString SeFracao1() { return Valor(QStringLiteral("SeFracao1")); }
    static QString SeFracao2() { return Valor(QStringLiteral("SeFracao2")); }
    static bool SeHabilitaFracao() { return Liga(QStringLiteral("SeHabilitaFracao")); }
    static bool AtivaSeTempoTamanho() { return Liga(QStringLiteral("AtivaSeTempoTamanho")); }

    // Finance and purchasing
    static Currency RECMULTA() { return Moeda(QStringLiteral("RECMULTA")); }
    static Currency RECJUROS() { return Moeda(QStringLiteral("RECJUROS")); }
    static int RECCARENCIA() { return Inteiro(QStringLiteral("RECCARENCIA")); }
    static int RecCarenciaParaBloqueio() { return Inteiro(QStringLiteral("RecCarenciaParaBloqueio")); }
    static QString GrCodigoContaEcf() { return Valor(QStringLiteral("GrCodigoContaEcf")); }
    static bool Compra_OpAtuCusto() { return Liga(QStringLiteral("Compra_OpAtuCusto")); }

    // Fiscal
    static QString NfeSerie();               // trimmed, "1" when empty
    // "0;" + list + ";0" of the note series kept apart from NFC-e; filled at
    // start-up from the database (SetSeriesForaNFCe).
    static QString SeriesForaNFCe();
    static void SetSeriesForaNFCe(const QString &lista);
    static bool SerieForaNFCe(const QString &serie);
    // The same list for SQL "IN (...)": "0,1,0"; "0,0" when empty.
    static QString SeriesForaNFCeVirgulas();
    static int TipoIntegracaoFiscal();       // 1 to 3, else 0
    static bool FiscalDesabVerificacaoSPED() { return Liga(QStringLiteral("FiscalDesabVerificacaoSPED")); }
    static bool NotaSeguraNFe() { return Liga(QStringLiteral("NotaSeguraNFe")); }
    static bool NotaSeguraNFCe() { return Liga(QStringLiteral("NotaSeguraNFCe")); }
    static bool NotaSeguraCompras() { return Liga(QStringLiteral("NotaSeguraCompras")); }
    static QString EmailNotaSegura() { return Valor(QStringLiteral("EmailNotaSegura")).trimmed(); }
    static QString SenhaNotaSegura() { return Valor(QStringLiteral("SenhaNotaSegura")).trimmed(); }
    static bool NotaSeguraConfigurada() { return !EmailNotaSegura().isEmpty() && !SenhaNotaSegura().isEmpty(); }

    // Installation and reports
    // Branch code of this installation, read afresh from the file.
    static int IDESTABELECIMENTO() { return LeConfigInteiro(QStringLiteral("IDESTABELECIMENTO")); }
    static QString CORZEBRARELAT() { return Valor(QStringLiteral("CORZEBRARELAT")).trimmed(); }
    // The on-line folder's "img" sub-folder, with a trailing "/".
    static QString PastaImagens();
};

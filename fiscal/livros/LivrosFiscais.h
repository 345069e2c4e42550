// The fiscal books' screens: the exit book with its NFC-e reports, the entry
// book with its totalizers and the P1/A book, the prior-period credits and
// the ICMS apuration. Their statements and rules are in
// fiscal/escrituracao/Livros.h.
#pragma once

#include "fiscal/escrituracao/Livros.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/FormPadrao.h"

#include <memory>

class QTreeWidget;
// The NFC-e report of the exit book (one form, three formats). `registros`
// is the count printed in the summary.
class TFormRelatFiscoRegistroSaidaNFCe : public TFormRelat
{
public:
    TFormRelatFiscoRegistroSaidaNFCe(FormatoNfce formato, const QString &titulo, int registros);
};

// Runs the NFC-e report of the period and shows it; `registros` < 0 counts the report rows.
void ImprimeRelatorioNfce(FormatoNfce formato, TEditDate *dt1, TEditDate *dt2, const QString &posicao, int registros = -1);

class TFormFisco_RegistroSaidaConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_RegistroSaidaConsulta(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void SinteticaClick() { relatorio(FormatoNfce::Sintetico); }
    void AnaliticaClick() { relatorio(FormatoNfce::Analitico); }
    void ResumoClick() { relatorio(FormatoNfce::Resumo); }
    void Imprimir();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxEspecie;
    QPushButton *btnPesquisar;
    QMenu *popupOp;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    void relatorio(FormatoNfce formato);
};

class TFormFiscoRelatRegistrosFiscaisNFCe : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFiscoRelatRegistrosFiscaisNFCe(QWidget *parent = nullptr);
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxTipoRelatorio;

protected:
    void ProcessarRelat() override;
};

// "Livro Registro de Entradas (RE) - Modelo P1/A".
class TFormFisco_RelatRegistroEntradaP1_A : public TFormRelat
{
public:
    explicit TFormFisco_RelatRegistroEntradaP1_A(const QString &titulo);
};

class TFormFisco_RegistroEntradaConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_RegistroEntradaConsulta(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void boxFiltroClick();
    void btnF5Click();
    void btnF6Click();
    void btnAnaliticoClick();
    void btnTotalizadoresClick();
    void btnCancelarClick();
    void Imprimir();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro, *lblParticipante, *lblStatus;
    QLineEdit *edtFiltro;
    QPushButton *btnPesquisar, *btnAnalitico, *btnTotalizadores, *btnCancelar;

protected:
    void tQryAfterOpen() override;

private:
    void mostraRegistroAtual();
    tFiltroEntrada filtro() const;
    tFiltroEntrada ultima_;
};

// "Registros Fiscais dos Documentos de Entradas".
class TFormFisco_RegistroEntradaTotalizadores : public TFormPadrao
{
    Q_OBJECT
public:
    TFormFisco_RegistroEntradaTotalizadores(const QDate &inicio, const QDate &fim, QWidget *parent = nullptr);
    // The purchases behind a totalizer row.
    void DetalhaLinha(int linha);
    void btnF4Click();
    void btnF6Click();

    QLabel *lblPeriodo1, *lblPeriodo2, *lblDocumentos;
    tGrade *gridTotais, *gridDocumentos;
    QPushButton *btnF4, *btnF6, *btnFechar;

protected:
    void FormShow() override;

private:
    QDate inicio_, fim_;
};

class TFormFisco_CredAnt : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_CredAnt(QWidget *parent = nullptr);
    void btnCarregarClick();
    void btnIncluirClick();
    void btnApagarClick();
    void btnLimparClick();

    QComboBox *edtMes;
    QLineEdit *edtAno, *edtCodCredPis;
    TEditNum *edtCredICM, *edtPis, *edtCofins;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// "4.3.6 - Tabela Código de Tipo de Crédito": the credit-type codes by
// group, read only; opened by the "?" of the prior-period credits.
class TFormFisco_CredAnt_CodCredPis : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFisco_CredAnt_CodCredPis(QWidget *parent = nullptr);
    QTreeWidget *arvore;
};

// The apuration's two layouts: by CFOP and by state.
class TFormRelatFiscoRegistroApuracaoICMS : public TFormRelat
{
public:
    TFormRelatFiscoRegistroApuracaoICMS(const tApuracaoIcms &a, const QString &titulo, bool porEstado);
};
using TFormFisco_ApuracaoIcmsPorEstado = TFormRelatFiscoRegistroApuracaoICMS;

class TFormFisco_ApuracaoICMS : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_ApuracaoICMS(QWidget *parent = nullptr);
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxAgrup;

protected:
    void ProcessarRelat() override;
};

// Registers the books' menu actions.
void RegistraAcoesLivrosFiscais();

// The dialogs that pick the documents of a load list's tabs: wholesale
// orders (also the orders of a transfer), deliveries with their window,
// internal movements, consignments and customer returns. Each searches
// through the floor (SelecaoRomaneio), shows a grid with a mark column and
// hands the marked rows back once the user finished with F7.
#pragma once

#include "logistics/documento/SelecaoRomaneio.h"

#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

class QHBoxLayout;

class TFormSelecaoRomaneio : public TFormPadrao
{
    Q_OBJECT
public:
    // `filtros` after "Nenhum"; `marcaSim`/`marcaNao` the mark texts;
    // `colunaMarca` the grid column holding the mark.
    TFormSelecaoRomaneio(QWidget *parent, const QString &titulo, const QStringList &filtros, const QStringList &colunas,
                         int colunaMarca, const QString &marcaSim, const QString &marcaNao);

    bool Confirmado() const { return confirmado_; }
    // The rows marked, in grid order.
    QList<DocRomaneio> Selecionados() const;
    const QList<DocRomaneio> &Linhas() const { return linhas_; }
    bool Marcado(int linha) const;   // grid row, from 1

    void btnPesquisarClick();
    void btnSelecionarClick();
    virtual void btnF6Click();
    virtual void btnF7Click();
    void cbFiltroChange();
    void edtCodigoExit();

    QLabel *lblTitulo, *lblCodigo, *lblNome;
    TEditDate *edtDtIni, *edtDtFim;
    QComboBox *cbFiltro;
    QLineEdit *edtCodigo;
    QPushButton *btnPesquisar, *btnSelecionar, *btnF6, *btnF7, *btnCancelar;
    tGrade *grid;

protected:
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores) override;
    // The search of the filter; the base empties the grid first and goes to
    // the first row after.
    virtual QList<DocRomaneio> pesquisar(const FiltroSelecao &f) = 0;
    virtual QStringList colunas(const DocRomaneio &d) const = 0;
    // The required-field check of the period and the code.
    virtual void checaCampos();
    FiltroSelecao filtro() const;
    // Rewrites the row of the same code, else appends one; its mark set.
    void escreve(const DocRomaneio &d, bool marcado);
    void limpa();
    void marca(int linha, bool marcado);

    QHBoxLayout *botoes_;  // the button band
    QHBoxLayout *barra_;   // the filter band, where a dialog adds its own controls
    bool confirmado_ = false;
    QString mensagemVazio_ = QStringLiteral("Registro não encontrado.");

private:
    QList<DocRomaneio> linhas_;
    QList<bool> marcas_;
    int colunaMarca_;
    QString marcaSim_, marcaNao_;
};

class TFormAt_RomaneioLanctoPedidos : public TFormSelecaoRomaneio
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLanctoPedidos(QWidget *parent = nullptr);
    void FormShow() override;
    void btnF7Click() override;
    void btnIncluirNumeroClick();
    QCheckBox *ckbFechados;
    QPushButton *btnIncluirNumero;

protected:
    bool FormCloseQuery() override;
    QList<DocRomaneio> pesquisar(const FiltroSelecao &f) override;
    QStringList colunas(const DocRomaneio &d) const override;
};

class TFormAt_RomaneioLanctoEntrega : public TFormSelecaoRomaneio
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLanctoEntrega(QWidget *parent = nullptr);
    void FormShow() override;
    void btnF7Click() override;
    void btnF6Click() override;   // toggles the current row
    void btnCtrlAClick();
    void btnCtrlEClick();
    void btnIncluirNumeroClick();

    int Rota = 0;
    QDateTime Menor, Maior;            // the restricted window: what the load list carries
    QDateTime Inicio() const { return inicio_; }
    QDateTime Fim() const { return fim_; }

    QLineEdit *edtHrIni, *edtHrFim;
    QCheckBox *ckbRota;
    QPushButton *btnIncluirNumero, *btnCtrlA, *btnCtrlE;

protected:
    void checaCampos() override;
    QList<DocRomaneio> pesquisar(const FiltroSelecao &f) override;
    QStringList colunas(const DocRomaneio &d) const override;

private:
    // Reads and checks the window; false after its message.
    bool janela();
    QDateTime inicio_, fim_;
};

class TFormAt_RomaneioLanctoMovint : public TFormSelecaoRomaneio
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLanctoMovint(QWidget *parent = nullptr);
    void btnF7Click() override;

protected:
    QList<DocRomaneio> pesquisar(const FiltroSelecao &f) override { return rom_PesquisaMovimentos(f); }
    QStringList colunas(const DocRomaneio &d) const override;
};

class TFormAt_RomaneioLanctoConsig : public TFormSelecaoRomaneio
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLanctoConsig(QWidget *parent = nullptr);
    void FormShow() override;
    void btnF7Click() override;
    int RotaFixa = 0;
    class TEditNum *edtPercentual;
    QLabel *pnlAviso;

protected:
    QList<DocRomaneio> pesquisar(const FiltroSelecao &f) override { return rom_PesquisaConsignacoes(f); }
    QStringList colunas(const DocRomaneio &d) const override;
};

class TFormAt_RomaneioLanctoDevoluc : public TFormSelecaoRomaneio
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioLanctoDevoluc(QWidget *parent = nullptr);
    void btnF7Click() override;

protected:
    void checaCampos() override;
    QList<DocRomaneio> pesquisar(const FiltroSelecao &f) override;
    QStringList colunas(const DocRomaneio &d) const override;
};

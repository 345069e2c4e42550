// TFormReg: the register base over one table dataset. The form works on its
// own copy of the model dataset (cliDtSet); the controls named "edt" + column
// are filled from the current record and written back on F7. Keys: F2
// Pesquisar, F3 Apagar, F4 Editar, F5 Inserir, F6 Cancelar, F7 Salvar, F10
// Observações. A descendant switches on the steps it overrides.
#pragma once

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormPadrao.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class TTabela;

class TFormReg : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormReg(QWidget *parent = nullptr);
    ~TFormReg() override;

    // Binds the form to a model dataset of the data module and its key field.
    void SetModeloDataSet(TTabela &modelo, const QString &campoChave);
    TTabela &cliDtSet() const;
    QString Tabela() const;
    QString CampoChave() const { return chave_; }

    // Where descendants put their controls.
    QWidget *pnlCampos() const { return campos_; }

    // The operations (each throws EAbort when it stops; the buttons and keys
    // run them protected).
    virtual void mF2Click();
    virtual void mF3Click();
    virtual void mF4Click();
    virtual void mF5Click();
    virtual void mF6Click();
    virtual void mF7Click();
    virtual void mF10Click();

    // Opens the record of that key (F2's result); false when there is none.
    bool CarregaRegistro(const QVariant &chave);
    // Clears and refills the controls from the current record.
    virtual void cliDtSetAfterScroll();
    // Text of the first panel of the status bar.
    void Status(const QString &texto);

    // The lookup of frame/lookup/Browser.h (SQL_Browser, defined there) for
    // the register screens: it runs only while the record is being inserted
    // or edited; otherwise nothing is touched and the result is false.
    bool reg_Browser(TTabela &modelo, const QString &codigo, const QStringList &campos,
                     const QList<QWidget *> &controles, const std::function<void()> &cadastro = {});
    QString StatusTexto() const;

    // The key of the row saved last by a register screen (0 when the last
    // one shown saved nothing): callers read it after the form is freed.
    static QVariant getUltValorChavePri();

    // Switches of the overridable steps.
    void SetModeBeforeIns(bool on = true) { sw_.beforeIns = on; }
    void SetModeIns(bool on = true) { sw_.ins = on; }
    void SetBeforeEdit(bool on = true) { sw_.beforeEdit = on; }
    void SetAfterEdit(bool on = true) { sw_.afterEdit = on; }
    void SetValueFields(bool on = true) { sw_.valueFields = on; }
    void SetBeforePost(bool on = true) { sw_.beforePost = on; }
    void SetAfterPost(bool on = true) { sw_.afterPost = on; }
    void SetModeAoIniciarF7(bool on = true) { sw_.aoIniciarF7 = on; }
    void SetAfterDelete(bool on = true) { sw_.afterDelete = on; }

    // The tables whose records only the head office creates (filled by the
    // replication set-up); F5 refuses them.
    static void SetTabelasDaMatriz(const QStringList &tabelas);
    static QStringList TabelasDaMatriz();
    // How F2 finds a record: returns the chosen key (invalid: none). Without
    // it F2 asks for the code; an empty code lists the register's records,
    // to choose one or print the list.
    using Pesquisa = std::function<QVariant(TFormReg &form)>;
    static void SetPesquisa(Pesquisa p);

    // The fields totalled in the printout of F2's list (";"-separated).
    void SetCamposParaSomarRelat(const QString &campos) { camposSomarRelat_ = campos; }
    QString CamposParaSomarRelat() const { return camposSomarRelat_; }

    // The value a control gives its column on F7 (the rules of the save).
    static QVariant ValorDoControle(const QWidget *controle, bool *ehControleDeDados = nullptr);

    // ---- what a register screen says of its columns (after SetModeloDataSet) ----
    // The captions of the columns (search list, printout, F7's messages).
    void RotulaColunas(std::initializer_list<std::pair<const char *, const char *>> rotulos);
    // The columns F7 requires, by name. A NOME column that the form edits
    // (an "edtNOME" control) is required without being named here.
    void ExigeColunas(std::initializer_list<const char *> colunas);
    // The columns F7 requires, each with its caption.
    void ExigeColunasRotuladas(std::initializer_list<std::pair<const char *, const char *>> colunas);
    // A code-and-name look-up of the record being edited (reg_Browser): the
    // code typed in `codigo` is looked up in the data module's model
    // `modelo` and its NOME (or the column given) shown in `nome`.
    bool BuscaNomeDoCodigo(const char *modelo, QLineEdit *codigo, QWidget *nome, const char *coluna = "NOME");

protected:
    void FormShow() override;

    virtual void ProcBeforeIns() {}
    virtual void ProcIns() {}
    virtual void ProcBeforeEdit() {}
    virtual void ProcAfterEdit() {}
    virtual void ProcSetValueFields() {}
    virtual void ProcBeforePost() {}
    virtual void ProcAfterPost() {}
    virtual void ProcAoIniciarF7() {}
    virtual void ProcAfterDelete() {}

    void AtualizaBotoes();

private:
    QVariant escolheDaLista();
    void abre(const QString &restricao, const QList<QPair<QString, QVariant>> &params);
    void gravaCamposDosControles();
    void verificaCampos();
    void gravaLog(bool inclusao, const QVariant &chave);

    struct Switches {
        bool beforeIns = false, ins = false, beforeEdit = false, afterEdit = false, valueFields = false,
             beforePost = false, afterPost = false, aoIniciarF7 = false, afterDelete = false;
    } sw_;
    std::unique_ptr<TTabela> dados_;
    QString chave_;
    QWidget *campos_;
    QStatusBar *barra_;
    QLabel *painelStatus_;
    QHash<QString, QString> antes_;   // column -> text before the edit
    QString camposSomarRelat_;
};

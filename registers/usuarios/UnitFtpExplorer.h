// TformFtpExplorer ("FTP Explorer"): a small explorer of the support FTP
// server: the files of "diversos" and "syserros" and the links of the
// support links file. Every command first needs the support password of
// the area "SENHAFTP", asked once per opening.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QList>
#include <QPair>

class QTreeWidget;
class QTreeWidgetItem;

// Sizes as the explorer shows them: KB below 100,000 bytes, MB from there.
QString FtpExplorerTamanho(qint64 bytes);

class TformFtpExplorer : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TformFtpExplorer(QWidget *parent = nullptr);

    void btnF2Click();
    void btnF3Click();
    void btnF4Click();
    void btnF5Click();
    void btnF6Click();
    void btnF7Click();
    void btnFecharClick() { close(); }

    // The address of a link name; empty when unknown.
    QString SiteLink(const QString &nome) const;
    // The heading whose group is open ("SysErros", "Brevan", "Suporte", "Links").
    QString GrupoAberto() const;
    void AbreGrupo(const QString &cabecalho);
    QTreeWidgetItem *Cabecalho(const QString &texto) const;
    QString TextoStatus1() const;
    QString TextoStatus2() const;

    QTreeWidget *treeView = nullptr;
    QCheckBox *boxEncerrar = nullptr;

protected:
    void FormShow() override;

private:
    void checkPermissao();
    void comandoLiberado() const;
    void checkQuantObjetos();
    void Status1(const QString &texto);
    void CarregaLinks();
    QStringList selecionados() const;
    void encerraSeMarcado();

    bool liberado_ = false;
    QList<QPair<QString, QString>> links_;
    QString ultimaPasta_;
    QLabel *status1_ = nullptr;
    QLabel *status2_ = nullptr;
};

#include "nfce/component/nfcNFCeDataSet.h"

#include "nfce/component/nfcNFCeException.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace nfc {

// ---- fields ----

TXmlFieldNFCe::TXmlFieldNFCe(TXmlDataSetNFCe *parte, const QString &nome, int tamanho)
    : DisplayLabel(nome), parte_(parte), nome_(nome), tamanho_(tamanho)
{
}

QString TXmlFieldNFCe::ComponentName() const { return parte_->Name() + nome_; }

bool TXmlFieldNFCe::IsNull() const
{
    const auto *r = parte_->RegistroAtual();
    return !r || !r->definidos[std::size_t(indice_)];
}

QString TXmlFieldNFCe::AsString() const
{
    const auto *r = parte_->RegistroAtual();
    return r && r->definidos[std::size_t(indice_)] ? r->valores[std::size_t(indice_)] : QString();
}

void TXmlFieldNFCe::SetAsString(const QString &valor)
{
    if (parte_->estado_ != dsInsert && parte_->estado_ != dsEdit)
        throw EnfcDataSetException::CreateFmt(QStringLiteral("A parte %s não está em inclusão nem em edição (campo %s)."),
                                              {parte_->Name(), nome_});
    parte_->pendente_.valores[std::size_t(indice_)] = tamanho_ > 0 ? valor.left(tamanho_) : valor;
    parte_->pendente_.definidos[std::size_t(indice_)] = true;
}

void TXmlFieldNFCe::Clear()
{
    if (parte_->estado_ == dsInsert || parte_->estado_ == dsEdit) {
        parte_->pendente_.valores[std::size_t(indice_)].clear();
        parte_->pendente_.definidos[std::size_t(indice_)] = false;
    }
}

void TXmlFieldNFCe::ValidarConteudo() const
{
    const QString texto = AsString();
    if (Enum.isEmpty() || texto.isEmpty() || Enum.contains(texto, Qt::CaseInsensitive))
        return;
    throw EnfcDataSetException::CreateFmt(QStringLiteral("Conteúdo %s é inválido para o campo %s [%s].\r\nDica: %s"),
                                          {texto, nome_, DisplayLabel, Dica});
}

// ---- parts ----

TXmlDataSetNFCe::TXmlDataSetNFCe(const QString &nome, TnfcXMLDataSetNFCe *dono) : nome_(nome), dono_(dono) {}

void TXmlDataSetNFCe::AdicionarCampo(std::unique_ptr<TXmlFieldNFCe> campo)
{
    campo->indice_ = int(campos_.size());
    porNome_.insert(campo->FieldName().toUpper(), campo.get());
    porNomeExato_.insert(campo->FieldName(), campo.get());
    campos_.push_back(std::move(campo));
    for (auto &r : registros_) {
        r.valores.emplace_back();
        r.definidos.push_back(false);
    }
}

TXmlFieldNFCe *TXmlDataSetNFCe::FindField(const QString &nome) const
{
    // Names are mostly written as the dictionary has them: no upper-casing then.
    if (TXmlFieldNFCe *c = porNomeExato_.value(nome))
        return c;
    return porNome_.value(nome.toUpper());
}

TXmlDataSetNFCe::Registro TXmlDataSetNFCe::RegistroVazio() const
{
    Registro r;
    r.valores.resize(campos_.size());
    r.definidos.assign(campos_.size(), false);
    return r;
}

void TXmlDataSetNFCe::ExigeAberta() const
{
    if (estado_ == dsInactive)
        throw EnfcDataSetException::CreateFmt(QStringLiteral("A parte %s não está aberta."), {nome_});
}

void TXmlDataSetNFCe::Open()
{
    if (estado_ == dsInactive)
        estado_ = dsBrowse;
    First();
}

void TXmlDataSetNFCe::Close()
{
    estado_ = dsInactive;
    cursor_ = -1;
    eof_ = true;
}

void TXmlDataSetNFCe::EmptyDataSet()
{
    Cancel();
    registros_.clear();
    cursor_ = -1;
    eof_ = true;
}

void TXmlDataSetNFCe::Append()
{
    ExigeAberta();
    if (estado_ == dsInsert || estado_ == dsEdit) {
        dono_->AntesDeIncluir(this);
        if (estado_ == dsInsert || estado_ == dsEdit)
            Post();
    }
    pendente_ = RegistroVazio();
    estado_ = dsInsert;
    dono_->AposIncluir(this);
}

void TXmlDataSetNFCe::Edit()
{
    ExigeAberta();
    if (estado_ == dsInsert || estado_ == dsEdit)
        return;
    const int atual = Atual();
    if (atual < 0) {
        Append();
        return;
    }
    cursor_ = atual;
    pendente_ = registros_[std::size_t(atual)];
    estado_ = dsEdit;
}

void TXmlDataSetNFCe::Post()
{
    if (estado_ != dsInsert && estado_ != dsEdit)
        return;
    // A failed check keeps the record pending with what was entered.
    dono_->ValidarRegistro(this);
    if (estado_ == dsInsert) {
        registros_.push_back(std::move(pendente_));
        cursor_ = int(registros_.size()) - 1;
    } else {
        registros_[std::size_t(cursor_)] = std::move(pendente_);
    }
    pendente_ = {};
    estado_ = dsBrowse;
    eof_ = false;
}

void TXmlDataSetNFCe::Cancel()
{
    if (estado_ == dsInsert || estado_ == dsEdit)
        estado_ = dsBrowse;
}

void TXmlDataSetNFCe::LigarMestre(TXmlDataSetNFCe *mestre, const QString &campoChave, const QString &campoMestre)
{
    const TXmlFieldNFCe *chave = mestre ? FindField(campoChave) : nullptr;
    mestre_ = chave ? mestre : nullptr;
    chave_ = chave ? chave->Index() : -1;
    campoMestre_ = campoMestre;
}

std::vector<int> TXmlDataSetNFCe::Vista() const
{
    std::vector<int> v;
    const TXmlFieldNFCe *m = mestre_ ? mestre_->FindField(campoMestre_) : nullptr;
    const QString valor = m ? m->AsString() : QString();
    for (int i = 0; i < int(registros_.size()); ++i)
        if (!m || registros_[std::size_t(i)].valores[std::size_t(chave_)] == valor)
            v.push_back(i);
    return v;
}

// The current record among those shown: the cursor's when the master link
// still shows it, else the first shown (the detail follows its master).
int TXmlDataSetNFCe::Atual() const
{
    const TXmlFieldNFCe *m = mestre_ ? mestre_->FindField(campoMestre_) : nullptr;
    if (!m)
        return cursor_ >= 0 && cursor_ < int(registros_.size()) ? cursor_ : (registros_.empty() ? -1 : 0);
    const QString valor = m->AsString();
    if (cursor_ >= 0 && cursor_ < int(registros_.size()) &&
        registros_[std::size_t(cursor_)].valores[std::size_t(chave_)] == valor)
        return cursor_;
    for (int i = 0; i < int(registros_.size()); ++i)
        if (registros_[std::size_t(i)].valores[std::size_t(chave_)] == valor)
            return i;
    return -1;
}

const TXmlDataSetNFCe::Registro *TXmlDataSetNFCe::RegistroAtual() const
{
    if (estado_ == dsInsert || estado_ == dsEdit)
        return &pendente_;
    if (estado_ == dsInactive)
        return nullptr;
    const int i = Atual();
    return i < 0 ? nullptr : &registros_[std::size_t(i)];
}

// Moving posts a pending record first, as leaving it does in any table.
void TXmlDataSetNFCe::First()
{
    Post();
    const auto v = Vista();
    cursor_ = v.empty() ? -1 : v.front();
    eof_ = v.empty();
}

void TXmlDataSetNFCe::Next()
{
    Post();
    const int atual = Atual();
    const auto v = Vista();
    for (int i : v)
        if (i > atual) {
            cursor_ = i;
            eof_ = false;
            return;
        }
    eof_ = true;
}

// ---- the part set ----

namespace {

// The dictionary read as a tree of elements (text and blanks dropped).
struct No
{
    QString nome;
    QXmlStreamAttributes atributos;
    std::vector<No> filhos;
};

bool LerFilhos(QXmlStreamReader &leitor, No &pai)
{
    while (leitor.readNext() != QXmlStreamReader::Invalid) {
        if (leitor.isEndElement())
            return true;
        if (leitor.isStartElement()) {
            No filho{leitor.name().toString(), leitor.attributes(), {}};
            if (!LerFilhos(leitor, filho))
                return false;
            pai.filhos.push_back(std::move(filho));
        }
    }
    return false;
}

} // namespace

void TnfcXMLDataSetNFCe::SetXMLDicionario(const QString &arquivo)
{
    dicionario_ = arquivo;
    if (arquivo.isEmpty())
        return;
    partes_.clear();
    partesPorNome_.clear();
    campos_.clear();
    CarregarDicionario();
}

void TnfcXMLDataSetNFCe::CarregarDicionario()
{
    if (!QFileInfo(dicionario_).isFile())
        throw EnfcDataSetFileNotFoundException::CreateFmt(QStringLiteral("Arquivo:  %s não encontrado."), {dicionario_},
                                                          DiretorioLogErro);
    auto erro = [this] {
        return EnfcDataSetLoadTemplateException::CreateFmt(QStringLiteral("Erro no arquivo %s ."), {dicionario_},
                                                           DiretorioLogErro);
    };
    QFile arquivo(dicionario_);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw erro();
    QXmlStreamReader leitor(&arquivo);
    No raiz;
    while (!leitor.atEnd() && !leitor.isStartElement())
        leitor.readNext();
    if (!leitor.isStartElement() || !LerFilhos(leitor, raiz))
        throw erro();

    for (const No &noParte : raiz.filhos) {
        if (noParte.filhos.size() < 2)
            throw erro();
        auto parte = std::make_unique<TXmlDataSetNFCe>(noParte.nome, this);
        for (const No &noCampo : noParte.filhos[0].filhos) {
            const QXmlStreamAttributes &a = noCampo.atributos;
            auto campo = CriarCampo(parte.get(), a.value(QLatin1String("nome")).toString(),
                                    a.value(QLatin1String("tamanho")).toInt());
            campo->Required = a.value(QLatin1String("requerido")) == QLatin1String("s");
            campo->TagVazia = a.value(QLatin1String("tagvazia")) == QLatin1String("s");
            campo->Visible = a.value(QLatin1String("visible")) == QLatin1String("s");
            TXmlFieldNFCe *c = campo.get();
            parte->AdicionarCampo(std::move(campo));
            LerAtributosCampo(a, c);
        }
        const QXmlStreamAttributes &ligacao = noParte.filhos[1].atributos;
        if (!ligacao.isEmpty()) {
            parte->NomeMestre = ligacao.value(QLatin1String("mastersource")).toString();
            parte->CampoMestre = ligacao.value(QLatin1String("masterfield")).toString();
            parte->CampoChave = ligacao.value(QLatin1String("keyfield")).toString();
        }
        parte->Open();
        for (const auto &c : parte->Fields())
            if (!campos_.contains(c->FieldName().toUpper()))
                campos_.insert(c->FieldName().toUpper(), c.get());
        if (!partesPorNome_.contains(parte->Name()))
            partesPorNome_.insert(parte->Name(), parte.get());
        partes_.push_back(std::move(parte));
    }
    if (modo_ == 1)
        LigarMestreDetalhe(1);
}

std::unique_ptr<TXmlFieldNFCe> TnfcXMLDataSetNFCe::CriarCampo(TXmlDataSetNFCe *parte, const QString &nome, int tamanho)
{
    return std::make_unique<TnfcNFCeXMLField>(parte, nome, tamanho);
}

void TnfcXMLDataSetNFCe::LerAtributosCampo(const QXmlStreamAttributes &no, TXmlFieldNFCe *campo)
{
    campo->TpNode = no.value(QLatin1String("tpnode")).toString();
    const QString valores = no.value(QLatin1String("enum")).toString();
    campo->Enum = valores.isEmpty() ? QStringList() : valores.split(QLatin1Char(','));
    campo->Dica = no.value(QLatin1String("dica")).toString();
    if (no.hasAttribute(QLatin1String("display")))
        campo->DisplayLabel = no.value(QLatin1String("display")).toString();
}

TXmlDataSetNFCe *TnfcXMLDataSetNFCe::Parte(const QString &nome) const
{
    const QString procurado = nome.toUpper();
    if (TXmlDataSetNFCe *p = partesPorNome_.value(procurado))
        return p;
    throw EnfcDataSetException::CreateFmt(QStringLiteral("Parte %s não encontrada."), {procurado}, DiretorioLogErro);
}

TXmlFieldNFCe *TnfcXMLDataSetNFCe::ObterCampo(const QString &nome) const
{
    if (TXmlFieldNFCe *c = campos_.value(nome.toUpper()))
        return c;
    throw EnfcDataSetFieldNotFoundException::CreateFmt(QStringLiteral("Campo %s não encontrado"), {nome},
                                                       DiretorioLogErro);
}

void TnfcXMLDataSetNFCe::IniciarParte(const QString &nomeParte)
{
    TXmlDataSetNFCe *p = Parte(nomeParte);
    if (p->State() == dsInsert || p->State() == dsEdit) {
        if (PossuiDados(p))
            p->Post();
        else
            p->Cancel();
    }
    p->Append();
}

void TnfcXMLDataSetNFCe::GravarParte(const QString &nomeParte)
{
    TXmlDataSetNFCe *p = Parte(nomeParte);
    if (p->State() == dsInsert || p->State() == dsEdit)
        p->Post();
}

void TnfcXMLDataSetNFCe::LimparPartes()
{
    for (const auto &p : partes_) {
        p->Cancel();
        p->EmptyDataSet();
        p->Close();
        p->Open();
        if (!p->IsEmpty())
            throw EnfcDataSetException::CreateFmt(QStringLiteral("Erro ao Liberar memória para próxima NFCe em (%s) "),
                                                  {p->Name()}, DiretorioLogErro);
    }
}

void TnfcXMLDataSetNFCe::LigarMestreDetalhe(int modo)
{
    modo_ = modo;
    if (modo == 0) {
        for (const auto &p : partes_)
            p->LigarMestre(nullptr, {}, {});
    } else if (modo == 1) {
        for (const auto &p : partes_) {
            if (p->NomeMestre.isEmpty())
                continue;
            p->LigarMestre(partesPorNome_.value(p->NomeMestre), p->CampoChave, p->CampoMestre);
        }
    }
}

bool TnfcXMLDataSetNFCe::PossuiDados(const TXmlDataSetNFCe *parte) const
{
    for (const auto &c : parte->Fields())
        if (!c->IsNull() && !c->AsString().isEmpty() && c->Visible && c->FieldName() != QLatin1String("handle") &&
            c->FieldName() != parte->CampoMestre)
            return true;
    return false;
}

int TnfcXMLDataSetNFCe::ProximoHandle(const TXmlDataSetNFCe *parte, bool avancar)
{
    int &valor = contadores_[parte->Name()];
    if (avancar)
        ++valor;
    return valor;
}

QString TnfcXMLDataSetNFCe::CampoXml(const TXmlFieldNFCe *campo) const
{
    if (!campo || !campo->Visible)
        return {};
    const QString texto = campo->AsString();
    if (texto.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    if (texto.isEmpty() && !campo->TagVazia)
        return {};
    const QString &nome = campo->FieldName();
    const int sep = nome.indexOf(QLatin1Char('_'));
    const QString tag = sep < 0 ? nome : nome.left(sep);
    // Text from people and files may hold "&", "<" or quotes: escaped here,
    // so that no filled value can break the document.
    const QString valor = texto.toHtmlEscaped();
    if (campo->TpNode == QLatin1String("elemento"))
        return QLatin1Char('<') + tag + QLatin1Char('>') + valor + QLatin1String("</") + tag + QLatin1Char('>');
    return tag + QLatin1String("=\"") + valor + QLatin1Char('"');
}

QString TnfcXMLDataSetNFCe::CampoXmlPorNome(const TXmlDataSetNFCe *parte, const QString &nome) const
{
    return parte ? CampoXml(parte->FindField(nome)) : QString();
}

QString TnfcXMLDataSetNFCe::CamposXml(const TXmlDataSetNFCe *parte, const QStringList &nomes) const
{
    QString r;
    if (!parte)
        return r;
    for (const QString &n : nomes)
        r += CampoXml(parte->FindField(n));
    return r;
}

QString TnfcXMLDataSetNFCe::GrupoXml(const TXmlDataSetNFCe *parte) const
{
    if (!parte)
        return {};
    bool temValor = false;
    for (const auto &c : parte->Fields())
        if (c->Visible && !c->AsString().isEmpty()) {
            temValor = true;
            break;
        }
    if (!temValor)
        return {};
    QString r;
    for (const auto &c : parte->Fields())
        r += CampoXml(c.get());
    if (parte->TagGrupo.isEmpty())
        return r;
    return QLatin1Char('<') + parte->TagGrupo + QLatin1Char('>') + r + QLatin1String("</") + parte->TagGrupo +
           QLatin1Char('>');
}

QString TnfcXMLDataSetNFCe::ExpandirModelo(const QString &modelo) const
{
    QString r;
    const int n = int(modelo.size());
    int i = 0;
    while (i < n) {
        const QChar c = modelo.at(i);
        if (c == QLatin1Char('@') && i + 1 < n) {
            const TXmlDataSetNFCe *parte = Parte(QString(modelo.at(i + 1)));
            i += 2;
            QString argumento;
            while (i < n && modelo.at(i) != QLatin1Char(')')) {
                if (modelo.at(i) != QLatin1Char('(') && argumento.size() < 100)
                    argumento += modelo.at(i);
                ++i;
            }
            ++i;
            r += argumento == QLatin1String("*") ? GrupoXml(parte) : CampoXml(parte->FindField(argumento));
            continue;
        }
        if (c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('@'))
            r += c;
        ++i;
    }
    return r;
}

void TnfcXMLDataSetNFCe::ValidarRegistro(TXmlDataSetNFCe *parte)
{
    for (const auto &c : parte->Fields()) {
        if (!c->IsNull() && !c->AsString().trimmed().isEmpty())
            c->ValidarConteudo();
        else if (c->Required)
            throw EnfcDataSetException::CreateFmt(
                QStringLiteral("O Campo [%s] referente a [%s] deve ser preenchido.\r\nDica: %s"),
                {c->FieldName(), c->DisplayLabel, c->Dica}, DiretorioLogErro);
    }
}

void TnfcXMLDataSetNFCe::AntesDeIncluir(TXmlDataSetNFCe *parte)
{
    if (!PossuiDados(parte))
        parte->Cancel();
}

void TnfcXMLDataSetNFCe::AposIncluir(TXmlDataSetNFCe *parte)
{
    if (TXmlFieldNFCe *h = parte->FindField(QStringLiteral("handle")))
        h->SetAsString(QString::number(ProximoHandle(parte, true)));
    if (parte->NomeMestre.isEmpty())
        return;
    if (const TXmlDataSetNFCe *m = partesPorNome_.value(parte->NomeMestre)) {
        const TXmlFieldNFCe *origem = m->FindField(parte->CampoMestre);
        if (TXmlFieldNFCe *chave = parte->FindField(parte->CampoChave); chave && origem)
            chave->SetAsString(origem->AsString());
    }
}

} // namespace nfc
